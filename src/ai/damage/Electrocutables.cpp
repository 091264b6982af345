/*
 * Both shocks have the same course: refuse while the flag is set, raise the event, set the flag,
 * await one deadly hit from the EnemyHitter and clear the flag. The flag therefore covers the
 * hitter's recovery as well as the time on the ground. They differ in which GetDeadlyHit overload
 * they use, and so in how the body falls and gets up.
 */
#include "ai/damage/Electrocutables.h"

#include <fmt/format.h>

#include "ai/animation/IEnemyAnimator.h"
#include "ai/catch/IEnemyPlayerCatcher.h"
#include "ai/damage/EnemyHitter.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/Animator.h"
#include "platform/core/Debug.h"
#include "platform/core/math/Random.h"
#include "platform/reflection/Reflection.h"

namespace Orvalis::Game::IA {

Engine::Task<> Electrocutable::Electrocute(float time) {
  if (electrocuted) co_return;
  // Raised before the hitter is asked, so listeners hear of the shock even when the hitter then
  // refuses it because the enemy or the player is dead.
  OnTemporarilyElectrocuted.Raise(time);
  electrocuted = true;
  if (auto* catcher = GetComponent<IEnemyPlayerCatcher>()) catcher->StopAbility();
  if (EnemyHitter* hitter = enemyHitter.Get()) {
    // This overload holds the parameter true while the enemy is down and lets the hitter's
    // secondsToWaitBeforeRagdoll pass before the body goes limp.
    Engine::Task<> hit = hitter->GetDeadlyHit(animatorParameterToActive, true, time);
    co_await hit;
  }
  electrocuted = false;
}

namespace {

// A clip drawn from the list, or null (with a warning) when the list is empty.
std::shared_ptr<Engine::AnimationClip> Draw(const std::vector<std::shared_ptr<Engine::AnimationClip>>& clips,
                                            const std::string& owner, const char* field, int* index) {
  // Tested before drawing, as an empty list has no valid index; *index then keeps the caller's -1.
  if (clips.empty()) {
    Engine::Debug::LogWarning(fmt::format("{}: '{}' is empty; the shock plays no clip", owner, field));
    return nullptr;
  }
  *index = Engine::Random::Range(0, static_cast<int>(clips.size()));
  return clips[static_cast<size_t>(*index)];
}

}  // namespace

Engine::Task<> ElectrocutableDisableTemp::Electrocute(float time) {
  if (electrocuted) co_return;
  OnTemporarilyElectrocuted.Raise(time);
  electrocuted = true;
  IEnemyAnimator* animator = GetComponent<IEnemyAnimator>();
  int recoverIndex = -1, deadIndex = -1;
  std::shared_ptr<Engine::AnimationClip> recover = Draw(clipsRecover, Name(), "clipsRecover", &recoverIndex);
  // Set before the hit starts, so the parameter is ready when the recovery plays. The third clip
  // of the list sends 2.0; with no clip the parameter keeps its old value and -1 is never sent.
  if (Engine::Animator* anim = animator ? animator->Animator() : nullptr; anim && recover)
    anim->SetFloat(randomVar, static_cast<float>(recoverIndex));
  std::shared_ptr<Engine::AnimationClip> dead = Draw(clipsDead, Name(), "clipsDead", &deadIndex);
  if (EnemyHitter* hitter = enemyHitter.Get()) {
    // Either clip may be null: without a dead clip the hitter plays no state, and without a
    // recovery clip it goes straight back to walking.
    Engine::Task<> hit = hitter->GetDeadlyHit(dead, recover, false, time);
    co_await hit;
  }
  electrocuted = false;
}

void Electrocutable::Reflect(Engine::TypeBuilder<Electrocutable>& t) {
  t.Field("animatorParameterToActive", &Electrocutable::animatorParameterToActive)
      .Field("diedTime", &Electrocutable::diedTime)
      .Field("enemyHitter", &Electrocutable::enemyHitter);
}
void ElectrocutableDisableTemp::Reflect(Engine::TypeBuilder<ElectrocutableDisableTemp>& t) {
  t.Field("clipsDead", &ElectrocutableDisableTemp::clipsDead)
      .Field("clipsRecover", &ElectrocutableDisableTemp::clipsRecover)
      .Field("disableTime", &ElectrocutableDisableTemp::disableTime)
      .Field("randomVar", &ElectrocutableDisableTemp::randomVar)
      .Field("enemyHitter", &ElectrocutableDisableTemp::enemyHitter);
}

BRASK_REGISTER_COMPONENT(Electrocutable);
BRASK_REGISTER_COMPONENT(ElectrocutableDisableTemp);

}  // namespace Orvalis::Game::IA
