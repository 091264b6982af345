#pragma once
// Decides when the player is chased, for the music. An enemy marked for chase music whose sight
// reports the player, with its eyes within maxAngle of the camera's forward direction, starts a
// chase ("TenseHit", OnStartChase) or prolongs it; the chase ends 9 to 10 s of game time after the
// last such sighting (a countdown in 1 s ticks that stands still while paused), or at once when
// the flow stops it or a watched enemy is hit or electrocuted. Each Initialize replaces the
// previous one's subscriptions, so they never pile up over lives.
#include <vector>

#include "platform/async/Task.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "player/chase/IPlayerChaseDetector.h"

namespace Engine {
class GameObject;
template <class T>
class TypeBuilder;
}  // namespace Engine
namespace Orvalis::Utils {
class ITimeAdapter;
}
namespace Orvalis::Game::Audio {
class IAudioProvider;
}
namespace Orvalis::Game::IA {
class IEnemySeeTarget;
}

namespace Orvalis::Game::Player {

class IPlayer;

class ChaseAudioBehaviour final : public Engine::Component, public IPlayerChaseDetector {
 public:
  void Initialize(std::vector<Engine::GameObject*> enemies, Engine::CancellationToken token) override;
  void StopChase() override;

  bool InChase() const { return inChase; }
  float CurrentChaseTimeLeft() const { return currentChaseTimeLeft; }

  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<ChaseAudioBehaviour>& t);

 protected:
  void OnDestroy() override;

 private:
  void OnTargetSeen();
  Engine::Task<> Chase(int generation);

  std::vector<Engine::Ref<Engine::GameObject>> enemies;
  std::vector<IA::IEnemySeeTarget*> enemiesSeeTarget;
  float minAngle = -80.0f;              // authored
  float maxAngle = 80.0f;               // authored
  float neededTimeToEndChase = 10.0f;   // authored
  float currentChaseTimeLeft = 0.0f;
  Audio::IAudioProvider* audioProvider = nullptr;  // injected
  IPlayer* player = nullptr;                       // injected
  Utils::ITimeAdapter* timeAdapter = nullptr;      // injected
  bool checking = false;
  bool inChase = false;
  int chaseGeneration = 0;  // the running countdown's chase
  std::vector<Engine::Subscription> subscriptions;
};

}  // namespace Orvalis::Game::Player
