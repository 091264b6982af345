#pragma once
// The input side's one shared service: it holds the control schemes, the input actions and the
// input overlays, shows and hides groups of the current scheme's controls and switches schemes.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace Orvalis::Views {
class View;
}

namespace Orvalis::Game::Input {

class IGameInputController;
class InputAction;

// Every show and hide completes when its views have finished fading; shows and hides without a
// time run over the views' own fade time.
class IGameInputControllerManager {
 public:
  virtual ~IGameInputControllerManager() = default;

  // The input overlays (caught, cutscene skip, telescope, code entry...), found by interface.
  virtual const std::vector<Orvalis::Views::View*>& GameInputViews() const = 0;
  // The current scheme.
  virtual IGameInputController* GameInputController() const = 0;
  virtual const std::vector<InputAction*>& InputActions() const = 0;
  virtual Engine::Task<> ShowMoveCameraInput(Engine::CancellationToken token) = 0;
  virtual Engine::Task<> ShowMovePlayerInput(Engine::CancellationToken token) = 0;
  // Shows the scheme with the posture control for standingUp and the pause, diary, trap, movement
  // and look controls, then binds every input action to the scheme. Keeps the token for later
  // ForceHide and scheme changes.
  virtual Engine::Task<> ShowControlsView(bool standingUp, Engine::CancellationToken token) = 0;
  virtual Engine::Task<> HideControlsView(Engine::CancellationToken token) = 0;
  virtual Engine::Task<> ShowMovementControlsView(bool standingUp, Engine::CancellationToken token) = 0;
  virtual Engine::Task<> HideMovementControlsView(Engine::CancellationToken token) = 0;
  // At once (0 seconds).
  virtual Engine::Task<> ShowInteractionControlsView(Engine::CancellationToken token) = 0;
  virtual Engine::Task<> HideInteractionControlsView(Engine::CancellationToken token) = 0;
  // The name is taken by value: the task may outlive the caller's text.
  virtual Engine::Task<> ShowItemInfoView(std::string itemName, Engine::CancellationToken token) = 0;
  virtual Engine::Task<> HideItemInfoView(Engine::CancellationToken token) = 0;
  // The input canvas; Hide also ends a held touch stick, HideInput does not.
  virtual Engine::Task<> Show(Engine::CancellationToken token) = 0;
  virtual Engine::Task<> Hide(Engine::CancellationToken token) = 0;
  virtual Engine::Task<> ShowInput(Engine::CancellationToken token) = 0;
  virtual Engine::Task<> HideInput(Engine::CancellationToken token) = 0;
  // Starts hiding the input canvas at once, without waiting, and ends a held touch stick.
  virtual void ForceHide() = 0;
  // The next scheme of the list, wrapping round.
  virtual Engine::Task<> ChangeControls() = 0;
  // Scheme number nControls, from 0; carries the drop, shoot and posture controls' state over.
  virtual Engine::Task<> ChangeControls(std::int32_t nControls) = 0;
};

}  // namespace Orvalis::Game::Input
