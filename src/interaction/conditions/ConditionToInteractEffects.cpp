/*
 * Each effect gives one kind of feedback through ShowConditionFeedback: it changes a checkable
 * event, a scene object or the player, makes a sound, or plays a tween or a message. Inject has to
 * run before that call on the effects that override it, because the pointers it stores are used
 * without a null check. Scene targets sit in Refs that are looked up at the time of use, and an
 * empty one skips its step. Effects with nothing to wait for return a completed task; the others
 * are coroutines or hand on the message's task.
 */
#include "interaction/conditions/ConditionToInteractEffects.h"

#include "core/checkable_events/ICheckableEvent.h"
#include "core/checkable_events/ICheckableEventsProvider.h"
#include "core/services/IAudioProvider.h"
#include "core/services/ILocalizationService.h"
#include "core/services/INoiseManager.h"
#include "core/utils/ITimeAdapter.h"
#include "core/utils/extensions/DOTweenExtensions.h"
#include "core/views/ICanvasRoot.h"
#include "interaction/Interactable.h"
#include "interaction/conditions/ConditionToInteract.h"
#include "platform/core/GameObject.h"
#include "platform/di/Resolver.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflection/Reflection.h"
#include "platform/render/mesh/MeshRenderer.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweener.h"
#include "player/IPlayer.h"

namespace Orvalis::Game::Interaction {
namespace {
// Lets an override that isn't a coroutine finish its work first and then give the caller a task
// with nothing left to await.
Engine::Task<> Done() { return Engine::Task<>::CompletedTask(); }
}  // namespace

// Resolve gives a reference, so the stored pointer is never null after this call. The effect
// doesn't own the provider, which has to outlive it.
void ConditionToInteractAchieveEventEffect::Inject(Engine::Resolver& r) {
  checkableEventsProvider = &r.Resolve<CheckableEvents::ICheckableEventsProvider>();
}

Engine::Task<> ConditionToInteractAchieveEventEffect::ShowConditionFeedback(Engine::CancellationToken) {
  // A name that yields no event is skipped. The Achieved test keeps a repeated request from
  // achieving the same event twice.
  if (auto event = checkableEventsProvider->GetCheckableEvent(achieveEventName); event && !event->Achieved())
    event->Achieve();
  return Done();
}

void ConditionToInteractFailEventEffect::Inject(Engine::Resolver& r) {
  checkableEventsProvider = &r.Resolve<CheckableEvents::ICheckableEventsProvider>();
}

Engine::Task<> ConditionToInteractFailEventEffect::ShowConditionFeedback(Engine::CancellationToken) {
  // The reverse of the achieving effect: an event that isn't achieved at this moment is left as it
  // is, so a second request in a row does nothing.
  if (auto event = checkableEventsProvider->GetCheckableEvent(failEventName); event && event->Achieved())
    event->Fail();
  return Done();
}

Engine::Task<> ConditionToInteractActiveObjectEffect::ShowConditionFeedback(Engine::CancellationToken) {
  // Works in one direction only: further requests keep the object active, and this effect never
  // switches it off again.
  if (Engine::GameObject* target = objectToActive.Get()) target->SetActive(true);
  return Done();
}

Engine::Task<> ConditionToInteractEnableInteractableEffect::ShowConditionFeedback(Engine::CancellationToken) {
  // This only enables the target. Its interaction isn't started here, which is the job of the
  // interaction effect below.
  if (Interactable* target = interactable.Get()) target->SetEnabled(true);
  return Done();
}

Engine::Task<> ConditionToInteractInteractionEffect::ShowConditionFeedback(Engine::CancellationToken token) {
  // The co_await makes this feedback last as long as the target's own interaction, and the
  // caller's token goes along with it. Without a target the coroutine ends at once.
  if (Interactable* target = interactable.Get()) co_await target->Interact(token);
}

void ConditionToInteractDieEffect::Inject(Engine::Resolver& r) { player = &r.Resolve<Player::IPlayer>(); }

Engine::Task<> ConditionToInteractDieEffect::ShowConditionFeedback(Engine::CancellationToken) {
  // Several requests can come in while the player is dead, so death is forced only on a living
  // one.
  if (player->Alive()) player->ForceDeath();
  return Done();
}

void ConditionToInteractSoundEffect::Inject(Engine::Resolver& r) {
  audioProvider = &r.Resolve<Audio::IAudioProvider>();
  noiseManager = &r.Resolve<Audio::INoiseManager>();
}

Engine::Task<> ConditionToInteractSoundEffect::ShowConditionFeedback(Engine::CancellationToken) {
  // The sound and the noise are separate requests: audioName picks what is played and
  // noiseIntensity what is reported. Neither is derived from the other, so a change to one needs a
  // look at the other.
  audioProvider->Play3DSoundAtTransform(audioName, &transform(), 1.0f, 1.0f, 0.0f);
  // The position is read now, so the noise is reported where this object stands at the moment of
  // the request.
  noiseManager->AddNoise(transform().Position(), noiseIntensity);
  return Done();
}

void ConditionToInteractLightEffect::Inject(Engine::Resolver& r) { timeAdapter = &r.Resolve<Utils::ITimeAdapter>(); }

Engine::Task<> ConditionToInteractLightEffect::ShowConditionFeedback(Engine::CancellationToken) {
  // SetSharedMaterial swaps the material and doesn't alter it, so the two material assets keep
  // their own values.
  if (Engine::MeshRenderer* light = lightObject.Get()) light->SetSharedMaterial(lightMaterial);
  co_await timeAdapter->Delay(200);
  // The Ref is looked up again because the renderer may have gone during the wait, and a pointer
  // kept from before it could dangle. The material put back is the authored normalMaterial, not
  // whatever the renderer carried before the request.
  if (Engine::MeshRenderer* light = lightObject.Get()) light->SetSharedMaterial(normalMaterial);
}

Engine::Task<> ConditionToInteractShakeEffect::ShowConditionFeedback(Engine::CancellationToken token) {
  Engine::Transform* target = transformToShake.Get();
  if (!target) co_return;
  // The strength is a vector, so every axis has its own amount; an axis left at 0 isn't displaced.
  Engine::TweenHandle shake = Engine::DOShakePosition(*target, 0.5f, shakeStrengh, 10, 0.0f, false, true);
  // Waiting on the tween ties the end of the feedback to the end of the shake, with the token
  // passed on for cancelling.
  co_await Utils::Extensions::DOTweenExtensions::DOAsync(shake, token);
}

Engine::Task<> ConditionToInteractMoveEffect::ShowConditionFeedback(Engine::CancellationToken) {
  Engine::Rigidbody* body = rb.Get();
  // The fallback to this object's own body applies only if rb was never set. If rb was set but its
  // body is gone, body stays null and no other body is touched.
  if (!rb.WasSet()) body = GetComponent<Engine::Rigidbody>();
  // This comes before the target check, so the body turns dynamic even when there is nothing to
  // move.
  if (body) body->SetIsKinematic(false);
  Engine::Transform* target = objectToMoveTransform.Get();
  if (!target) co_return;
  auto sequence = Engine::Sequence::Create();
  // The same final values mean different places in the two branches: relative to the parent in the
  // first, in world space in the second. A final position of (0, 1, 0) under a parent at (5, 0,
  // 0), unrotated and unscaled, ends at world (5, 1, 0) in the first and at (0, 1, 0) in the
  // second.
  if (localMovement) {
    sequence->Append(Engine::DOLocalRotate(*target, finalRotation, animDuration)->SetEase(rotateCurve).Handle());
    // Join starts the move together with the rotation appended before it. With the default
    // animDuration of 2.0 the sequence therefore lasts 2.0 and not 4.0; a second Append would play
    // them one after the other.
    sequence->Join(Engine::DOLocalMove(*target, finalPosition, animDuration)->SetEase(movementCurve).Handle());
  } else {
    sequence->Append(Engine::DORotate(*target, finalRotation, animDuration)->SetEase(rotateCurve).Handle());
    sequence->Join(Engine::DOMove(*target, finalPosition, animDuration)->SetEase(movementCurve).Handle());
  }
  Engine::TweenHandle motion = sequence;
  // Awaiting the whole sequence covers both tweens, each with its own ease.
  co_await Utils::Extensions::DOTweenExtensions::DOAsync(motion);
}

void ConditionToInteractTextEffect::Inject(Engine::Resolver& r) {
  canvasRoot = &r.Resolve<Views::ICanvasRoot>();
  localizationService = &r.Resolve<ILocalizationService>();
}

Engine::Task<> ConditionToInteractTextEffect::ShowConditionFeedback(Engine::CancellationToken token) {
  if (done) return Done();
  // Set before the message starts, so a second request made while the text is still showing also
  // returns at once.
  if (doOnce) done = true;
  // responseText is a key for the localization service, looked up at each showing, so the text
  // follows the service's current state.
  return ShowGameMessage(*canvasRoot, localizationService->GetLocalizedText(responseText), token);
}

void ConditionToInteractByCheckableEventTextEffect::Inject(Engine::Resolver& r) {
  canvasRoot = &r.Resolve<Views::ICanvasRoot>();
  localizationService = &r.Resolve<ILocalizationService>();
  checkableEventsProvider = &r.Resolve<CheckableEvents::ICheckableEventsProvider>();
}

Engine::Task<> ConditionToInteractByCheckableEventTextEffect::ShowConditionFeedback(Engine::CancellationToken token) {
  if (done) return Done();
  if (doOnce) done = true;
  std::string message;
  // The order of the entries is their priority, so the more demanding ones belong first. With
  // entries {A, B}, {A} and {}, and only A achieved, the first fails on B and the second gives the
  // message.
  for (const CheckableEventsConditionToText& entry : conditionsToText) {
    // Starts as true, so an entry without events always matches. Placed last it serves as a
    // default; placed earlier it hides the entries after it.
    bool all = true;
    for (const std::string& name : entry.achievedCheckableEvents) {
      auto event = checkableEventsProvider->GetCheckableEvent(name);
      // An event that can't be found counts as not achieved, so a mistyped name rules out its
      // entry.
      if (!event || !event->Achieved()) {
        all = false;
        break;
      }
    }
    if (all) {
      message = entry.message;
      // The search ends at the first match even if its message is empty. Such an entry silences
      // the effect for its events, as the check below then returns without showing anything.
      break;
    }
  }
  if (message.empty()) return Done();
  return ShowGameMessage(*canvasRoot, localizationService->GetLocalizedText(message), token);
}

// The Reflect methods list the authored fields only. Injected pointers are left out because Inject
// fills them.
void ConditionToInteractAchieveEventEffect::Reflect(Engine::TypeBuilder<ConditionToInteractAchieveEventEffect>& t) {
  t.Field("achieveEventName", &ConditionToInteractAchieveEventEffect::achieveEventName);
}
void ConditionToInteractFailEventEffect::Reflect(Engine::TypeBuilder<ConditionToInteractFailEventEffect>& t) {
  t.Field("failEventName", &ConditionToInteractFailEventEffect::failEventName);
}
void ConditionToInteractActiveObjectEffect::Reflect(Engine::TypeBuilder<ConditionToInteractActiveObjectEffect>& t) {
  t.Field("objectToActive", &ConditionToInteractActiveObjectEffect::objectToActive);
}
void ConditionToInteractEnableInteractableEffect::Reflect(
    Engine::TypeBuilder<ConditionToInteractEnableInteractableEffect>& t) {
  t.Field("interactable", &ConditionToInteractEnableInteractableEffect::interactable);
}
void ConditionToInteractInteractionEffect::Reflect(Engine::TypeBuilder<ConditionToInteractInteractionEffect>& t) {
  t.Field("interactable", &ConditionToInteractInteractionEffect::interactable);
}
void ConditionToInteractSoundEffect::Reflect(Engine::TypeBuilder<ConditionToInteractSoundEffect>& t) {
  t.Field("audioName", &ConditionToInteractSoundEffect::audioName)
      .Field("noiseIntensity", &ConditionToInteractSoundEffect::noiseIntensity);
}
void ConditionToInteractLightEffect::Reflect(Engine::TypeBuilder<ConditionToInteractLightEffect>& t) {
  t.Field("lightObject", &ConditionToInteractLightEffect::lightObject)
      .Field("lightMaterial", &ConditionToInteractLightEffect::lightMaterial)
      .Field("normalMaterial", &ConditionToInteractLightEffect::normalMaterial);
}
void ConditionToInteractShakeEffect::Reflect(Engine::TypeBuilder<ConditionToInteractShakeEffect>& t) {
  t.Field("transformToShake", &ConditionToInteractShakeEffect::transformToShake)
      .Field("shakeStrengh", &ConditionToInteractShakeEffect::shakeStrengh);
}
void ConditionToInteractMoveEffect::Reflect(Engine::TypeBuilder<ConditionToInteractMoveEffect>& t) {
  t.Field("objectToMoveTransform", &ConditionToInteractMoveEffect::objectToMoveTransform)
      .Field("initialPosition", &ConditionToInteractMoveEffect::initialPosition)
      .Field("initialRotation", &ConditionToInteractMoveEffect::initialRotation)
      .Field("finalPosition", &ConditionToInteractMoveEffect::finalPosition)
      .Field("finalRotation", &ConditionToInteractMoveEffect::finalRotation)
      .Field("rb", &ConditionToInteractMoveEffect::rb)
      .Field("animDuration", &ConditionToInteractMoveEffect::animDuration)
      .Field("localMovement", &ConditionToInteractMoveEffect::localMovement)
      .Field("rotateCurve", &ConditionToInteractMoveEffect::rotateCurve)
      .Field("movementCurve", &ConditionToInteractMoveEffect::movementCurve);
}
// The done flag isn't listed: it is runtime state that begins as false.
void ConditionToInteractTextEffect::Reflect(Engine::TypeBuilder<ConditionToInteractTextEffect>& t) {
  t.Field("responseText", &ConditionToInteractTextEffect::responseText)
      .Field("doOnce", &ConditionToInteractTextEffect::doOnce);
}
// Reflected although it is no component, because conditionsToText holds a list of these entries.
void CheckableEventsConditionToText::Reflect(Engine::TypeBuilder<CheckableEventsConditionToText>& t) {
  t.Field("achievedCheckableEvents", &CheckableEventsConditionToText::achievedCheckableEvents)
      .Field("message", &CheckableEventsConditionToText::message);
}
void ConditionToInteractByCheckableEventTextEffect::Reflect(
    Engine::TypeBuilder<ConditionToInteractByCheckableEventTextEffect>& t) {
  t.Field("conditionsToText", &ConditionToInteractByCheckableEventTextEffect::conditionsToText)
      .Field("doOnce", &ConditionToInteractByCheckableEventTextEffect::doOnce);
}

// One registration for each effect class above. CheckableEventsConditionToText has none, since it
// lives only inside an effect.
BRASK_REGISTER_COMPONENT(ConditionToInteractAchieveEventEffect);
BRASK_REGISTER_COMPONENT(ConditionToInteractFailEventEffect);
BRASK_REGISTER_COMPONENT(ConditionToInteractActiveObjectEffect);
BRASK_REGISTER_COMPONENT(ConditionToInteractEnableInteractableEffect);
BRASK_REGISTER_COMPONENT(ConditionToInteractInteractionEffect);
BRASK_REGISTER_COMPONENT(ConditionToInteractDieEffect);
BRASK_REGISTER_COMPONENT(ConditionToInteractSoundEffect);
BRASK_REGISTER_COMPONENT(ConditionToInteractLightEffect);
BRASK_REGISTER_COMPONENT(ConditionToInteractShakeEffect);
BRASK_REGISTER_COMPONENT(ConditionToInteractMoveEffect);
BRASK_REGISTER_COMPONENT(ConditionToInteractTextEffect);
BRASK_REGISTER_COMPONENT(ConditionToInteractByCheckableEventTextEffect);

}  // namespace Orvalis::Game::Interaction
