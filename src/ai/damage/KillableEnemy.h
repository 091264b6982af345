#pragma once
// An enemy's life. The permanent death only marks it dead; the temporary death keeps it down for
// its time, counted frame by frame on game time, lengthened by the duration of any cutscene that
// begins meanwhile, and cut short by the end of the game, the player's death or CancelDie; then
// the enemy is resurrected at once (unless someone made it alive meanwhile). The wait takes no
// token: it ends early only through those events, and stops quietly if the enemy is destroyed.
#include "ai/damage/IKillable.h"
#include "platform/core/Component.h"

namespace Engine {
class Resolver;
template <class T>
class TypeBuilder;
}  // namespace Engine
namespace Orvalis::Game::Player {
class IPlayer;
}
namespace Orvalis::Utils {
class ITimeAdapter;
}
namespace Orvalis::Game {
class IGameRestarter;
}
namespace Orvalis::Game::Cutscenes {
class ICutsceneManager;
}

namespace Orvalis::Game::IA {

class KillableEnemy final : public Engine::Component, public IKillable {
 public:
  static void Reflect(Engine::TypeBuilder<KillableEnemy>& t);

  bool IsAlive() const override { return isAlive; }
  void SetIsAlive(bool value) override { isAlive = value; }
  bool CanBeKilled() const override { return canBeKilled; }
  void SetCanBeKilled(bool value) override { canBeKilled = value; }

  void Init(Engine::CancellationToken token) override;
  Engine::Task<> Die(bool activeRagdoll, float diedTime) override;
  void Die(bool activeRagdoll) override;

  void Inject(Engine::Resolver& resolver) override;
  void Inject(Player::IPlayer* player, Utils::ITimeAdapter* time, IGameRestarter* restarter,
              Cutscenes::ICutsceneManager* cutscenes);

 private:
  float CurrentCutsceneDuration() const;

  bool isAlive = true;
  bool canBeKilled = true;
  Engine::CancellationToken cancellationToken;

  Player::IPlayer* player = nullptr;                       // injected
  Utils::ITimeAdapter* timeAdapter = nullptr;              // injected
  IGameRestarter* gameRestarter = nullptr;                 // injected
  Cutscenes::ICutsceneManager* cutsceneManager = nullptr;  // injected
};

}  // namespace Orvalis::Game::IA
