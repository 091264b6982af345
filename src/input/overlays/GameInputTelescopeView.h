#pragma once
// The telescope overlay: a show brings up the backdrop, hides the trap, solve-it and diary
// buttons, the movement control and the posture button (stand-up when visible, else bend-down),
// and offers a leave button and a lever button (each press achieves its event; off while the
// out-of-bulbs event is achieved). Leave, the pause button or being caught raise OnLeave; the
// owner hides the overlay, which brings the hidden controls back. The look control stays.
#include <string>

#include "core/views/View.h"
#include "input/ITelescopeInputView.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/ui/events/UiEvent.h"

namespace Engine {
class Button;
}
namespace Orvalis::CheckableEvents {
class ICheckableEventsProvider;
}
namespace Orvalis::Game::Player {
class IPlayer;
}

namespace Orvalis::Game::Input {

class IGameInputControllerManager;
class IGameInputView;

// The telescope's backdrop; no behaviour of its own.
class TelescopeBackgroundView final : public Views::View {
 public:
  static void Reflect(Engine::TypeBuilder<TelescopeBackgroundView>& t);
};

class GameInputTelescopeView final : public Views::View, public virtual ITelescopeInputView {
 public:
  using View::Hide;
  using View::Show;
  Engine::Task<> Show(float seconds, Engine::CancellationToken token) override;
  Engine::Task<> Hide(float seconds, Engine::CancellationToken token) override;
  void Leave() override;

  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<GameInputTelescopeView>& t);

 protected:
  void OnDestroy() override;

 private:
  void UseLever();
  void ShowLeverButton(bool show);

  // Authored fields.
  Engine::Ref<Engine::Button> buttonUseLever;
  Engine::Ref<Engine::Button> buttonLeave;
  std::string eventToAchieveWhenUseLever;
  Engine::Ref<TelescopeBackgroundView> backgroundView;
  std::string checkableEventRunOutOfLightBulbs;

  CheckableEvents::ICheckableEventsProvider* checkableEventsProvider = nullptr;  // injected
  IGameInputControllerManager* gameInputControllerManager = nullptr;             // injected
  Player::IPlayer* player = nullptr;                                             // injected
  IGameInputView* lastButtonStandBendVisible = nullptr;

  Engine::Subscription bulbsAchieved;
  Engine::Subscription bulbsFailed;
  Engine::Subscription pausePressed;
  Engine::Subscription catched;
  Engine::ListenerHandle leaveClick;
  Engine::ListenerHandle leverClick;
};

}  // namespace Orvalis::Game::Input
