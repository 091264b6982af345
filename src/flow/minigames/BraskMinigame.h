#pragma once
// The board minigame: the tool goes into the player's hand (recharged, with the drop button
// hidden) until the end event is achieved; then the tool is dropped and put away. An end before
// the win event clears the board; once won, it never is. The skip button fades the transition in
// and achieves the skip event; the end-of-skip event fades it out again. Answers false.
#include <memory>
#include <string>

#include "flow/minigames/MiniGame.h"
#include "platform/async/TaskCompletionSource.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace Orvalis::CheckableEvents {
class ICheckableEventsProvider;
class ICheckableSimpleEvent;
}  // namespace Orvalis::CheckableEvents
namespace Orvalis::Game::Input {
class IGameInputControllerManager;
class IGameInputSkipEventView;
}  // namespace Orvalis::Game::Input
namespace Orvalis::Game::Puzzles {
class IBoard;
}
namespace Orvalis::Views {
class ISceneTransitionView;
}

namespace Brask::Game {

class BraskMinigame final : public Orvalis::Game::MiniGame {
 public:
  static void Reflect(Engine::TypeBuilder<BraskMinigame>& t);
  void Inject(Engine::Resolver& resolver) override;

  bool Won() const { return won; }

 protected:
  void Start() override;
  Engine::Task<bool> PlayMinigameSequence(Engine::CancellationToken token) override;

 private:
  Engine::Task<> Skip(Engine::CancellationToken token);
  Engine::Task<> EndSkip(Engine::CancellationToken token);
  void End(Engine::CancellationToken token);
  Engine::GameObject* ToolObject() const;

  // Authored fields.
  std::string checkableEventToEndMinigame;
  std::string checkableEventToWinMinigame;
  std::string checkableEventToAchieveOnSkip;
  std::string checkableEventToEndSkip;
  Engine::Ref<Orvalis::Game::Interaction::IGrabbable> miniGameTool;
  Engine::Ref<Orvalis::Game::Puzzles::IBoard> board;

  // Injected.
  Orvalis::CheckableEvents::ICheckableEventsProvider* checkableEventsProvider = nullptr;
  Orvalis::Game::Input::IGameInputControllerManager* gameInputControllerManager = nullptr;
  Orvalis::Views::ISceneTransitionView* transitionView = nullptr;

  bool won = false;
  Engine::TaskCompletionSource<bool> completion;
  Orvalis::Game::Input::IGameInputSkipEventView* skipView = nullptr;

  // The events are kept with their subscriptions: a reset provider forgets them, we do not.
  std::shared_ptr<Orvalis::CheckableEvents::ICheckableSimpleEvent> winEvent, endEvent, endSkipEvent;
  Engine::Subscription onWin, onEnd, onEndSkip, onSkip;
};

}  // namespace Brask::Game
