#pragma once
// Achieves a named checkable event each time the end-of-game screen has faded in, or only the
// first time while the event stays achieved. It finds the screen among the canvas root's game
// views at every start of a game.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace Engine {
template <class T>
class TypeBuilder;
}
namespace Orvalis::CheckableEvents {
class ICheckableEventsProvider;
}
namespace Orvalis::Game {
class IGameRestarter;
}
namespace Orvalis::Views {
class ICanvasRoot;
}

namespace Orvalis::UI {

class AchieveCheckableEventOnShowCreditsView final : public Engine::Component {
 public:
  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<AchieveCheckableEventOnShowCreditsView>& t);

 protected:
  void Start() override;

 private:
  void OnStartGame();
  void OnShowCredits();

  // Authored fields.
  std::string eventToAchieveName;
  bool achieveEventJustOnce = false;

  CheckableEvents::ICheckableEventsProvider* checkableEventsProvider = nullptr;  // injected
  Views::ICanvasRoot* canvasRoot = nullptr;                                      // injected
  Game::IGameRestarter* gameRestarter = nullptr;                                 // injected
  Engine::Subscription startGame;
  Engine::Subscription showCredits;
};

}  // namespace Orvalis::UI
