#pragma once
// The game scene's ambient music: the loop starts at every new life announced by the progress
// service (the several-missions form announces none, so there it never starts; chases still
// switch the chase music in and out). The end of the game stops listening to new lives.
#include "flow/audio/AmbientMusicBase.h"

namespace Orvalis::Game {
class IGameProgressService;
}

namespace Orvalis::Game::Audio {

class AmbientMusicBehaviour final : public AmbientMusicBase {
 public:
  static void Reflect(Engine::TypeBuilder<AmbientMusicBehaviour>& t);
  void Inject(Engine::Resolver& resolver) override;

 protected:
  void Awake() override;
  void OnDestroy() override;
  void OnEndGameEventReceived() override;
  void OnDeadEventReceived() override {}

 private:
  IGameProgressService* gameProgress = nullptr;  // injected
  Engine::Subscription onNewLifeStarts;
};

}  // namespace Orvalis::Game::Audio
