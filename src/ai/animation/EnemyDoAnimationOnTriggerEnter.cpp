/*
 * Starts scripted animations on enemies that enter a trigger. The entering object is first checked
 * for an animator and a walker that is not running, then a coroutine hands the clips to the
 * enemy's animator and waits for its answer. A true answer raises OnAnimationDone; the single
 * variant may also achieve a checkable event, and the sequence goes on to its next step. Because
 * the enemy or the trigger may be destroyed during a wait, references are checked again
 * afterwards.
 */
#include "ai/animation/EnemyDoAnimationOnTriggerEnter.h"

#include "ai/movement/IEnemyWalker.h"
#include "core/checkable_events/ICheckableEventsProvider.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/di/Resolver.h"
#include "platform/physics/Collider.h"
#include "platform/reflection/Reflection.h"

namespace Orvalis::Game::IA {

namespace {

// The animator and walker of the entering collider's own object, when it is an enemy that does
// not run.
bool TakeWalkingEnemy(Engine::Collider& other, IEnemyAnimator*& animator, IEnemyWalker*& walker) {
  // Both outputs are written even when the answer is false, so callers use them after a true
  // answer. Parents and children of the collider's object are not searched.
  animator = other.gameObject().GetComponent<IEnemyAnimator>();
  walker = other.gameObject().GetComponent<IEnemyWalker>();
  return animator && walker && !walker->IsRunning();
}

}  // namespace

void EnemyDoAnimationOnTriggerEnter::Inject(Engine::Resolver& resolver) {
  checkableEventsProvider = resolver.TryResolve<CheckableEvents::ICheckableEventsProvider>();
}

void EnemyDoAnimationOnTriggerEnter::OnEnemyEnter(Engine::Collider& other) {
  IEnemyAnimator* animator = nullptr;
  IEnemyWalker* walker = nullptr;
  if (!TakeWalkingEnemy(other, animator, walker)) return;
  // The variable is read once, on entry; a later change does not swap the clips already chosen.
  // With no name or no animator the normal clips play.
  const bool modified = !reactionModifierVariableName.empty() && animator->Animator() &&
                        animator->Animator()->GetBool(reactionModifierVariableName);
  // A trigger callback cannot wait, so the task runs on by itself.
  DoAnimation(animator, modified ? modifiedClips : clips).Forget();
}

Engine::Task<> EnemyDoAnimationOnTriggerEnter::DoAnimation(IEnemyAnimator* animator, IEnemyAnimator::Clips chosen) {
  Engine::Task<bool> played = animator->StopAtTransformAndPlayCustomAnimation(transformWhereDoAnimation.Get(),
                                                                            std::move(chosen), walkAfterAnimation, 0.0f);
  const bool done = co_await played;
  // A refused or interrupted list neither raises the event nor achieves the checkable event, so
  // the enemy has to enter again to earn them.
  if (!done || IsDestroyed()) co_return;
  OnAnimationDone.Raise();
  if (!checkableEventToAchieve.empty() && checkableEventsProvider)
    if (auto event = checkableEventsProvider->GetCheckableEvent(checkableEventToAchieve)) event->Achieve();
}

void TaggedEnemyDoAnimationOnTriggerEnter::OnEnemyEnter(Engine::Collider& other) {
  // OnTriggerEnter is final in the base and forwards here, which makes this the place to filter
  // entries.
  if (other.gameObject().Tag() == enemyTag) EnemyDoAnimationOnTriggerEnter::OnEnemyEnter(other);
}

Engine::Task<bool> AnimationWithTranslation::DoAnimation(IEnemyAnimator* animator, IEnemyWalker* walker) const {
  // One shot: the handler removes itself at the first clip that starts.
  auto slide = std::make_shared<Engine::Subscription>();
  // The handler may run after this call's caller has moved on, so it holds Refs, which tell
  // whether the objects still exist. The raw walker pointer is used only after its Ref answers.
  Engine::Ref<Engine::Transform> end = endInTransform;
  Engine::Ref<Engine::Component> walkerRef(dynamic_cast<Engine::Component*>(walker));
  *slide = animator->OnPlayCustomClip.Add([slide, end, walkerRef, walker](float length) {
    // The handler owns the shared pointer that holds its own subscription; moving the subscription
    // out breaks that circle.
    Engine::Subscription self = std::move(*slide);  // unsubscribed when this handler returns
    Engine::Transform* to = end.Get();
    if (to && walkerRef.Get()) walker->MoveToTransformSmooth(*to, length).Forget();
  });
  Engine::Task<bool> played =
      animator->StopAtTransformAndPlayCustomAnimation(beginInTransform.Get(), animationClips, true, 0.0f);
  co_return co_await played;
}

void EnemyDoAnimationSequenceOnTriggerEnter::OnTriggerEnter(Engine::Collider& other) {
  if (other.gameObject().Tag() != enemyTag) return;
  IEnemyAnimator* animator = nullptr;
  IEnemyWalker* walker = nullptr;
  if (!TakeWalkingEnemy(other, animator, walker)) return;
  PlaySteps(animator, walker).Forget();
}

// Each step lets the enemy walk again when it ends, and the next step's request stops it first. If
// the second of three steps is refused, OnAnimationDone has been raised once and the third is not
// tried.
Engine::Task<> EnemyDoAnimationSequenceOnTriggerEnter::PlaySteps(IEnemyAnimator* animator, IEnemyWalker* walker) {
  // Lets the loop notice an enemy destroyed between steps, before the raw pointers are used again.
  Engine::Ref<Engine::Component> animatorRef(dynamic_cast<Engine::Component*>(animator));
  for (size_t i = 0; i < animations.size(); ++i) {
    Engine::Task<bool> step = animations[i].DoAnimation(animator, walker);
    const bool done = co_await step;
    if (!done || IsDestroyed() || !animatorRef.Get()) co_return;
    OnAnimationDone.Raise();
  }
}

void EnemyDoAnimationOnTriggerEnter::Reflect(Engine::TypeBuilder<EnemyDoAnimationOnTriggerEnter>& t) {
  t.Field("transformWhereDoAnimation", &EnemyDoAnimationOnTriggerEnter::transformWhereDoAnimation)
      .Field("clips", &EnemyDoAnimationOnTriggerEnter::clips)
      .Field("walkAfterAnimation", &EnemyDoAnimationOnTriggerEnter::walkAfterAnimation)
      .Field("reactionModifierVariableName", &EnemyDoAnimationOnTriggerEnter::reactionModifierVariableName)
      .Field("modifiedClips", &EnemyDoAnimationOnTriggerEnter::modifiedClips)
      .Field("checkableEventToAchieve", &EnemyDoAnimationOnTriggerEnter::checkableEventToAchieve);
}

void TaggedEnemyDoAnimationOnTriggerEnter::Reflect(Engine::TypeBuilder<TaggedEnemyDoAnimationOnTriggerEnter>& t) {
  // Base brings in the fields of the untagged trigger, so only the tag is added here.
  t.Base<EnemyDoAnimationOnTriggerEnter>().Field("enemyTag", &TaggedEnemyDoAnimationOnTriggerEnter::enemyTag);
}

void EnemyDoAnimationSequenceOnTriggerEnter::Reflect(Engine::TypeBuilder<EnemyDoAnimationSequenceOnTriggerEnter>& t) {
  t.Field("enemyTag", &EnemyDoAnimationSequenceOnTriggerEnter::enemyTag)
      .Field("animations", &EnemyDoAnimationSequenceOnTriggerEnter::animations);
}

BRASK_REGISTER_COMPONENT(EnemyDoAnimationOnTriggerEnter);
BRASK_REGISTER_COMPONENT(TaggedEnemyDoAnimationOnTriggerEnter);
BRASK_REGISTER_COMPONENT(EnemyDoAnimationSequenceOnTriggerEnter);

}  // namespace Orvalis::Game::IA
