#pragma once
// The zone banner: whenever the player's zone detector enters a zone whose name differs from the
// one on the banner, the banner takes the zone's name and picture and unrolls the name for
// `timeToHide` seconds of game time (standing still while paused). A dead player changes the texts
// without unrolling. The banner itself stays up once shown; only the name rolls.
#include "core/views/View.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/tween/Tween.h"

namespace Engine {
class CanvasGroup;
class Image;
class Text;
}  // namespace Engine
namespace Orvalis::Game {
class IGameRestarter;
}
namespace Orvalis::Game::IA {
class ILocationTrigger;
}
namespace Orvalis::Game::Player {
class IPlayer;
}
namespace Orvalis::Utils {
class ICancellationTokenProvider;
}

namespace Orvalis::Views {

class ScenarioLocationView final : public View {
 public:
  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<ScenarioLocationView>& t);

  float CurrentTimeToHide() const { return currentTimeToHide; }

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void OnStartGame();
  void OnEndGame();
  void OnEnterZone(Game::IA::ILocationTrigger* zone);
  Engine::Task<> ShowLocation();
  Engine::Task<> ShowFirstTime();
  Engine::Task<> Roll(float scale);

  // Authored fields.
  Engine::Ref<Engine::Text> textMeshLocation;
  Engine::Ref<Engine::CanvasGroup> textGroup;
  Engine::Ref<Engine::Image> imageLocation;
  float timeToHide = 3.5f;

  float currentTimeToHide = 0.0f;
  Engine::TweenHandle textAnimSequence;
  Game::IGameRestarter* gameRestarter = nullptr;          // injected
  Game::Player::IPlayer* player = nullptr;                // injected
  Utils::ICancellationTokenProvider* ctProvider = nullptr;  // injected
  Engine::Subscriptions restarterEvents;
  Engine::Subscriptions zoneEvents;
};

}  // namespace Orvalis::Views
