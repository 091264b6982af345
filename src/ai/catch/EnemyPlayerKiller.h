#pragma once
// The enemy's kill of the player: OnKillPlayerBegin, the hitter's attack, then OnPlayerIsDead.
// A dead enemy kills nobody and raises nothing; a kill whose token is cancelled during the attack
// reports no death, since the life it belonged to has already ended.
#include "ai/catch/IEnemyPlayerKiller.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Orvalis::Game::IA {

class EnemyPlayerHitter;

class EnemyPlayerKiller final : public Engine::Component, public IEnemyPlayerKiller {
 public:
  static void Reflect(Engine::TypeBuilder<EnemyPlayerKiller>& t);

  Engine::Task<> Kill(IEnemyAnimator* animator, glm::vec3 eyes, Engine::CancellationToken token) override;
  void SetHitter(EnemyPlayerHitter* value);

 private:
  Engine::Ref<EnemyPlayerHitter> enemyPlayerHitter;  // authored
};

}  // namespace Orvalis::Game::IA
