/*
 * Turns two animation events into timed side effects on bodies in the level. An event reaches
 * DummyAnimationEvents by its registered name, which raises its own signal and then starts the
 * matching step on each action component beside it. A derived action checks its flag, awaits the
 * base class's delay, looks its body up again and only then acts and plays its sound. The rest
 * pose recorded in Awake is what the end steps go back to, so Awake must run before the body is
 * first moved.
 */
#include "player/animations/DummyAnimationActions.h"

#include "core/utils/ITimeAdapter.h"
#include "core/services/IAudioProvider.h"
#include "platform/animation/AnimationEvents.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/di/Resolver.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflection/Reflection.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tween.h"

namespace Orvalis::Game::Player {

void DummyAnimationEvents::StartActionEvent() {
  OnStartAction.Raise();
  // Each step is started and let go, so a long delay in one action does not hold up the next.
  // Listeners of the signal above have already run by then.
  for (IDummyAnimationAction* action : gameObject().GetComponents<IDummyAnimationAction>())
    action->DOStartAction().Forget();
}

void DummyAnimationEvents::EndActionEvent() {
  OnEndAction.Raise();
  for (IDummyAnimationAction* action : gameObject().GetComponents<IDummyAnimationAction>())
    action->DOEndAction().Forget();
}

void DummyAnimationAction::Inject(Engine::Resolver& resolver) {
  Inject(resolver.TryResolve<Audio::IAudioProvider>(), resolver.TryResolve<Utils::ITimeAdapter>());
}

Engine::Task<> DummyAnimationAction::DOStartAction() {
  // The delay takes no cancellation token, so a step that has begun waiting runs on even if the
  // animation is cancelled. Without a time adapter it completes at once.
  if (timeAdapter) co_await timeAdapter->Delay(Utils::TimeSpan(startActionDelay));
}

Engine::Task<> DummyAnimationAction::DOEndAction() {
  if (timeAdapter) co_await timeAdapter->Delay(Utils::TimeSpan(endActionDelay));
}

void DummyAnimationAction::PlayStartSound(Engine::Transform* at) {
  // An empty name means the step is silent.
  if (!startActionSoundName.empty() && audioProvider) audioProvider->Play3DSoundAtTransform(startActionSoundName, at);
}

void DummyAnimationAction::PlayEndSound(Engine::Transform* at) {
  if (!endActionSoundName.empty() && audioProvider) audioProvider->Play3DSoundAtTransform(endActionSoundName, at);
}

void DummyAnimationApplyForceAction::Awake() {
  if (Engine::Rigidbody* body = bodyToApplyForce.Get()) {
    // World position and angles are kept, so the end step restores the body correctly even if its
    // parent has moved.
    startPos = body->transform().Position();
    startEuler = body->transform().EulerAngles();
  }
}

Engine::Task<> DummyAnimationApplyForceAction::DOStartAction() {
  if (!startAction) co_return;
  // The qualified call runs the base version, which only waits; an unqualified one would call this
  // override again without end.
  Engine::Task<> wait = DummyAnimationAction::DOStartAction();
  co_await wait;
  // The wait may outlast this component or the body. Destruction is tested first so that the
  // reference is not read from a dead component, and one null check then covers both cases.
  Engine::Rigidbody* body = IsDestroyed() ? nullptr : bodyToApplyForce.Get();
  if (!body) co_return;
  // Forces do not move a kinematic body, so it is handed to the simulation before the impulse.
  if (body->IsKinematic()) body->SetIsKinematic(false);
  body->AddForce(applyForce, Engine::ForceMode::Impulse);
  PlayStartSound(&body->transform());
}

Engine::Task<> DummyAnimationApplyForceAction::DOEndAction() {
  if (!endAction) co_return;
  Engine::Task<> wait = DummyAnimationAction::DOEndAction();
  co_await wait;
  Engine::Rigidbody* body = IsDestroyed() ? nullptr : bodyToApplyForce.Get();
  if (!body) co_return;
  // Making the body kinematic first takes it out of the simulation's hands, so leftover velocity
  // does not carry it away from the restored pose.
  if (!body->IsKinematic()) body->SetIsKinematic(true);
  body->transform().SetPosition(startPos);
  body->transform().SetEulerAngles(startEuler);
  PlayEndSound(&body->transform());
}

void DummyAnimationMoveAction::Awake() {
  if (Engine::Transform* body = bodyToApplyMovement.Get()) startPos = body->Position();
}

Engine::Task<> DummyAnimationMoveAction::DOStartAction() {
  if (!startAction) co_return;
  Engine::Task<> wait = DummyAnimationAction::DOStartAction();
  co_await wait;
  Engine::Transform* body = IsDestroyed() ? nullptr : bodyToApplyMovement.Get();
  if (!body) co_return;
  // The goal is counted from where the body is now, not from startPos: a body at height 1 with a
  // movement of 2 upwards goes to 3. The slide is not awaited, so the sound starts with it.
  Engine::DOMove(*body, body->Position() + applyMovement, movementDuration);
  PlayStartSound(body);
}

Engine::Task<> DummyAnimationMoveAction::DOEndAction() {
  // This comes before the flag check and the delay, so the slide stops even when no end step is
  // wanted. Otherwise a running tween could overwrite the position restored below.
  if (Engine::Transform* body = bodyToApplyMovement.Get()) Engine::KillTweensOf(*body);
  if (!endAction) co_return;
  Engine::Task<> wait = DummyAnimationAction::DOEndAction();
  co_await wait;
  Engine::Transform* body = IsDestroyed() ? nullptr : bodyToApplyMovement.Get();
  if (!body) co_return;
  body->SetPosition(startPos);
  PlayEndSound(body);
}

void DummyAnimationAction::Reflect(Engine::TypeBuilder<DummyAnimationAction>& t) {
  t.Field("startActionDelay", &DummyAnimationAction::startActionDelay)
      .Field("endActionDelay", &DummyAnimationAction::endActionDelay)
      .Field("endAction", &DummyAnimationAction::endAction)
      .Field("startAction", &DummyAnimationAction::startAction)
      .Field("startActionSoundName", &DummyAnimationAction::startActionSoundName)
      .Field("endActionSoundName", &DummyAnimationAction::endActionSoundName);
}

void DummyAnimationApplyForceAction::Reflect(Engine::TypeBuilder<DummyAnimationApplyForceAction>& t) {
  t.Base<DummyAnimationAction>()
      .Field("bodyToApplyForce", &DummyAnimationApplyForceAction::bodyToApplyForce)
      .Field("applyForce", &DummyAnimationApplyForceAction::applyForce);
}

void DummyAnimationMoveAction::Reflect(Engine::TypeBuilder<DummyAnimationMoveAction>& t) {
  t.Base<DummyAnimationAction>()
      .Field("bodyToApplyMovement", &DummyAnimationMoveAction::bodyToApplyMovement)
      .Field("applyMovement", &DummyAnimationMoveAction::applyMovement)
      .Field("movementDuration", &DummyAnimationMoveAction::movementDuration);
}

BRASK_REGISTER_COMPONENT(DummyAnimationEvents);
BRASK_REGISTER_COMPONENT(DummyAnimationAction);
BRASK_REGISTER_COMPONENT(DummyAnimationApplyForceAction);
BRASK_REGISTER_COMPONENT(DummyAnimationMoveAction);

namespace {
// The constant exists for its initializer, which binds the event names to the methods when the
// program starts. The strings must match the event names in the clips.
const bool registered = [] {
  Engine::AnimationEvents::Register<DummyAnimationEvents>("StartActionEvent", &DummyAnimationEvents::StartActionEvent);
  Engine::AnimationEvents::Register<DummyAnimationEvents>("EndActionEvent", &DummyAnimationEvents::EndActionEvent);
  return true;
}();
}  // namespace

}  // namespace Orvalis::Game::Player
