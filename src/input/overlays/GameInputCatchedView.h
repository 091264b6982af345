#pragma once
// The caught overlay: a big button pressed maxCount times breaks the stunned player free, with a
// fill showing the part still to do (1 down to 0). Each show starts full and at zero presses;
// presses count once the fade-in is over. The show completes on the last press, on ForceAction,
// when the game ends, when the player is caught or when the overlay is hidden; cancelling its
// token only cuts the fade-in short. Presses after the show has completed lower the fill until
// the overlay is hidden, without ending anything again.
#include <memory>

#include "core/views/View.h"
#include "input/ICatchedInputView.h"
#include "platform/async/TaskCompletionSource.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/ui/events/UiEvent.h"

namespace Engine {
class Button;
class Image;
}  // namespace Engine
namespace Orvalis::Game {
class IGameRestarter;
}
namespace Orvalis::Game::Player {
class IPlayer;
}

namespace Orvalis::Game::Input {

class GameInputCatchedView final : public Views::View, public virtual ICatchedInputView {
 public:
  using View::Hide;
  using View::Show;
  Engine::Task<> Show(float seconds, Engine::CancellationToken token) override;
  Engine::Task<> Hide(float seconds, Engine::CancellationToken token) override;
  void ForceAction() override;

  int Count() const { return count; }
  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<GameInputCatchedView>& t);

 protected:
  void OnDestroy() override;

 private:
  void Press();
  void RemovePressHandler();

  Engine::Ref<Engine::Button> buttonFreePlayer;
  Engine::Ref<Engine::Image> slider;
  int count = 0;
  int maxCount = 10;
  std::shared_ptr<Engine::TaskCompletionSource<bool>> tcs;
  IGameRestarter* gameRestarter = nullptr;  // injected
  Player::IPlayer* player = nullptr;        // injected
  Engine::ListenerHandle pressHandler;
  bool pressSubscribed = false;
};

}  // namespace Orvalis::Game::Input
