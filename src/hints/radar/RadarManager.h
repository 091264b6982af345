#pragma once
// The basic radar: the element's name, its horizontal distance (height ignored) and an arrow when
// the element lies more than highDifferenceToSetUpstairs above or highDifferenceToSetDownstairs
// below the player. It stops within half a metre and at the end of a game, and goes quiet while
// a cutscene plays when it is switched on.
#include "hints/radar/BasicRadarManager.h"

namespace Orvalis::Data {
class ISettings;
}
namespace Orvalis::Game {
class IGameRestarter;
}
namespace Orvalis::Game::Cutscenes {
class ICutsceneManager;
}

namespace Orvalis::Data::Progression::Cheat {

class RadarManager final : public BasicRadarManager {
 public:
  void DoRadar(ICheatElement& element) override;
  void StopRadar() override;

  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<RadarManager>& t);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void InitRadar();
  void OnPauseRadar();
  void OnResumeRadar();

  // Authored fields, in metres.
  float highDifferenceToSetUpstairs = 3.5f;
  float highDifferenceToSetDownstairs = 2.0f;

  ISettings* settings = nullptr;                                    // injected
  Game::IGameRestarter* gameRestarter = nullptr;                    // injected
  Game::Cutscenes::ICutsceneManager* cutscenesManager = nullptr;    // injected when bound
  Engine::Subscription onStartLevel, onEndGame, onCutsceneBegin, onCutsceneEnd, onRadar;
};

}  // namespace Orvalis::Data::Progression::Cheat
