/*
 * Die and BackFromDeath are the two halves of a temporary death, and EnemyHitter calls the second
 * once the first has completed. The enemy's parts come in as arguments and no progress is stored
 * here, so the caller must pass the same parts to both.
 */
#include "ai/damage/EnemyDeathManager.h"

#include "ai/animation/EnemyAnimatorAbility.h"
#include "ai/controller/EnemyDisabler.h"
#include "ai/damage/KillableEnemy.h"
#include "core/utils/ITimeAdapter.h"
#include "platform/animation/Animator.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"

namespace Orvalis::Game::IA {

void EnemyDeathManager::Inject(Engine::Resolver& resolver) { Inject(resolver.TryResolve<Utils::ITimeAdapter>()); }

Engine::Task<> EnemyDeathManager::Die(float secondsToWaitBeforeRagdoll, bool ragdoll, float diedTime,
                                      EnemyAnimatorAbility* enemyAnimator, KillableEnemy* killable,
                                      EnemyDisabler* enemyDisabler) {
  Engine::Animator* animator = enemyAnimator ? enemyAnimator->Animator() : nullptr;
  if (animator) animator->SetBool("isAlive", false);
  if (enemyDisabler) enemyDisabler->DisableAI();
  if (enemyAnimator) enemyAnimator->StopWalking();
  // Without a killable there is no death to await, but the animator, AI and walking have already
  // been stopped above.
  if (!killable) co_return;
  // Taken before the wait, so that the check after it can tell whether the killable was destroyed
  // meanwhile.
  Engine::Ref<KillableEnemy> life(killable);
  if (ragdoll) {
    // No wait at all for 0 s: the body must be limp before the caller pushes it.
    if (timeAdapter && secondsToWaitBeforeRagdoll > 0.0f) {
      Engine::Task<> wait = timeAdapter->Delay(Utils::TimeSpan(secondsToWaitBeforeRagdoll));
      co_await wait;
      if (IsDestroyed() || !life) co_return;
    }
    Engine::Ref<Engine::Animator> anim(animator);
    // An enabled animator would go on posing the body against the ragdoll; BackFromDeath enables
    // it again.
    if (anim) anim->SetEnabled(false);
    Engine::Ref<EnemyDisabler> disabler(enemyDisabler);
    if (disabler) disabler->DisableAI();
    Engine::Task<> death = life->Die(true, diedTime);
    co_await death;
  } else {
    // The animator stays enabled here, so the dead state started by the caller can play.
    Engine::Task<> death = life->Die(false, diedTime);
    co_await death;
  }
}

void EnemyDeathManager::BackFromDeath(bool playWalk, EnemyAnimatorAbility* enemyAnimator, KillableEnemy* killable,
                                      EnemyDisabler* enemyDisabler) {
  // EnemyHitter::GetHit keeps Disabled set during its hold, so the end of another hit cannot set
  // the enemy walking early.
  if (!killable || !killable->IsAlive() || !enemyAnimator || enemyAnimator->Disabled()) return;
  Engine::Animator* animator = enemyAnimator->Animator();
  // Enabled before the cross-fade below, which needs a running animator.
  if (animator) animator->SetEnabled(true);
  if (enemyDisabler) enemyDisabler->EnableAI();
  if (playWalk && animator) animator->CrossFade("Walk", 0.2f);
  enemyAnimator->StartWalking();
}

void EnemyDeathManager::Reflect(Engine::TypeBuilder<EnemyDeathManager>&) {}

BRASK_REGISTER_COMPONENT(EnemyDeathManager);

}  // namespace Orvalis::Game::IA
