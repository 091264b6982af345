#pragma once
// One control scheme (touch, or keyboard and mouse): every part reaches a control through the
// current scheme's getters, never through a scheme class, so the same code drives either scheme.
#include <vector>

namespace Orvalis::Views {
class IItemInfoView;
class IWindow;
class View;
}  // namespace Orvalis::Views

namespace Orvalis::Game::Input {

class IGameInputView;
class IGameLookInputView;
class IGameMovementInputView;

// A getter answers null when the scheme lacks that control; ControllerView, MovementInput,
// LookInput, InteractInputView, DropItemInputView, ShootWeaponInputView, both posture controls and
// ItemInfoView are always there.
class IGameInputController {
 public:
  virtual ~IGameInputController() = default;
  // Hiding it hides every control of the scheme at once.
  virtual Orvalis::Views::IWindow* ControllerView() const = 0;
  virtual IGameMovementInputView* MovementInput() const = 0;
  virtual IGameLookInputView* LookInput() const = 0;
  virtual IGameInputView* InteractInputView() const = 0;
  virtual IGameInputView* DropItemInputView() const = 0;
  virtual IGameInputView* ShootWeaponInputView() const = 0;
  virtual IGameInputView* RewardedVideoAdView() const = 0;
  virtual IGameInputView* ActionButtonInputView() const = 0;
  virtual IGameInputView* HintInputView() const = 0;
  virtual IGameInputView* StandUpInputView() const = 0;
  virtual IGameInputView* BendDownInputView() const = 0;
  virtual IGameInputView* HidingPlaceInputView() const = 0;
  virtual IGameInputView* ExitHidingPlaceInputView() const = 0;
  virtual IGameInputView* PauseGameInputView() const = 0;
  virtual IGameInputView* OpenDiaryInputView() const = 0;
  virtual IGameInputView* TrapInputView() const = 0;
  virtual IGameInputView* CheaterInputView() const = 0;
  virtual Orvalis::Views::IItemInfoView* ItemInfoView() const = 0;
  // All the scheme's controls; the movement and look input actions search it by interface.
  virtual const std::vector<Orvalis::Views::View*>& InputViews() const = 0;
};

}  // namespace Orvalis::Game::Input
