#pragma once
// The advanced radar: the element's name and straight distance, and a line on the navigation mesh
// from the player's feet to the element, or to the passage towards it when the level divides the
// map into radar zones. It stops within half a metre; it runs on through the end of a game and
// through cutscenes.
#include "hints/radar/BasicRadarManager.h"

namespace Orvalis::Data {
class ISettings;
}
namespace Orvalis::Game {
class IGameRestarter;
}
namespace Orvalis::Game::Hints {
class DrawNavmeshPath;
}

namespace Orvalis::Data::Progression::Cheat {

class AdvancedRadarZonesManager;

class AdvancedRadarManager final : public BasicRadarManager {
 public:
  void DoRadar(ICheatElement& element) override;
  void StopRadar() override;

  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<AdvancedRadarManager>& t);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void InitRadar();

  Engine::Ref<Game::Hints::DrawNavmeshPath> drawNavmeshPath;   // authored
  Engine::Ref<AdvancedRadarZonesManager> zonesManager;         // authored; may be absent
  ISettings* settings = nullptr;                               // injected
  Game::IGameRestarter* gameRestarter = nullptr;               // injected
  Engine::Subscription onStartLevel, onAdvancedRadar;
};

}  // namespace Orvalis::Data::Progression::Cheat
