/*
 * Wraps the hitter's attack in two events, one before and one after, and checks before the second
 * that the kill still counts.
 */
#include "ai/catch/EnemyPlayerKiller.h"

#include "ai/catch/EnemyPlayerHitter.h"
#include "ai/damage/IKillable.h"
#include "platform/reflection/Reflection.h"

namespace Orvalis::Game::IA {

void EnemyPlayerKiller::SetHitter(EnemyPlayerHitter* value) { enemyPlayerHitter = value; }

Engine::Task<> EnemyPlayerKiller::Kill(IEnemyAnimator*, glm::vec3 eyes, Engine::CancellationToken token) {
  // An enemy without an IKillable counts as alive.
  if (auto* killable = GetComponent<IKillable>(); killable && !killable->IsAlive()) co_return;
  OnKillPlayerBegin.Raise();
  // With no hitter nothing is awaited, and the check below follows at once.
  if (EnemyPlayerHitter* hitter = enemyPlayerHitter.Get()) {
    Engine::Task<> hit = hitter->KillPlayer(eyes, token);
    co_await hit;
  }
  if (IsDestroyed() || token.IsCancellationRequested()) co_return;
  OnPlayerIsDead.Raise();
}

void EnemyPlayerKiller::Reflect(Engine::TypeBuilder<EnemyPlayerKiller>& t) {
  t.Field("enemyPlayerHitter", &EnemyPlayerKiller::enemyPlayerHitter);
}

BRASK_REGISTER_COMPONENT(EnemyPlayerKiller);

}  // namespace Orvalis::Game::IA
