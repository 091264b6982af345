/*
 * Moves a cart along its track by tweening its speed: a listener ramps it up on authored events,
 * trigger volumes ramp it down to zero, and a third component writes a speed outright. Both ramps
 * go through one tween helper, so they last equally long and begin at the speed the cart has. The
 * components meet only through the cart and named checkable events; a stopper can be authored to
 * achieve the event the listener waits for, which sends the cart off again. Injection must come
 * before Start, where the provider is used unchecked.
 */
#include "world/cutscenes/TrackCartsOnEvents.h"

#include <fmt/format.h>

#include "core/checkable_events/ICheckableEventsProvider.h"
#include "core/services/IAudioProvider.h"
#include "core/utils/extensions/DOTweenExtensions.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/di/Resolver.h"
#include "platform/physics/Collider.h"
#include "platform/reflection/Reflection.h"
#include "platform/track/TrackCart.h"
#include "platform/tween/Tween.h"

namespace Orvalis::Game::Cutscenes {

namespace {

constexpr float kCruiseSpeed = 5.0f;
constexpr float kRampSeconds = 1.5f;

// The cart's speed tweened to `to`; it dies with the cart.
Engine::TweenHandle SpeedTween(Engine::TrackCart& cart, float to) {
  // The lambdas run on later frames, after this function has returned, so they copy a pointer to
  // the cart; tying the tween to the cart keeps that pointer from being used after the cart is
  // gone.
  Engine::TrackCart* target = &cart;
  // The start value is read from the cart, so a ramp begun at speed 2 goes from 2 to 5 instead of
  // dropping to 0 first.
  return Engine::Tween::To<float>(
             cart, [target] { return target->Speed(); }, [target](float v) { target->SetSpeed(v); }, to, kRampSeconds)
      ->Handle();
}

}  // namespace

// --- start on events ---

void InitCinemachineOnAchieveCheckableEvent::Inject(Engine::Resolver& resolver) {
  checkableEventsProvider = &resolver.Resolve<CheckableEvents::ICheckableEventsProvider>();
  audioProvider = &resolver.Resolve<Audio::IAudioProvider>();
}

void InitCinemachineOnAchieveCheckableEvent::Start() {
  // Only the come event is listened to at first; the go-away subscription is made in Come, which
  // keeps the two in strict turn.
  onCome = checkableEventsProvider->GetCheckableEvent(eventToComeName)->OnAchieve.Add([this] { Come(); });
}

void InitCinemachineOnAchieveCheckableEvent::Come() {
  // Dropping this subscription first means a repeated come event starts no second ramp until the
  // go-away event has been achieved.
  onCome.Reset();
  onGoAway = checkableEventsProvider->GetCheckableEvent(eventToGoAwayName)->OnAchieve.Add([this] { GoAway(); });
  Ramp().Forget();
}

// Mirrors Come with the events swapped: the cart is ramped up to cruise speed here too, not slowed
// down.
void InitCinemachineOnAchieveCheckableEvent::GoAway() {
  onGoAway.Reset();
  onCome = checkableEventsProvider->GetCheckableEvent(eventToComeName)->OnAchieve.Add([this] { Come(); });
  Ramp().Forget();
}

Engine::Task<> InitCinemachineOnAchieveCheckableEvent::Ramp() {
  audioProvider->Play3DSoundFollowingTransform(cinemachineSoundName, cinemachineTransform.Get());
  Engine::TrackCart* cart = cinemachine.Get();
  if (!cart) {
    Engine::Debug::LogError(fmt::format("{}: 'cinemachine' is not set; the cart cannot start", Name()));
    co_return;
  }
  Engine::Task<> ramp = Utils::Extensions::DOTweenExtensions::DOAsync(SpeedTween(*cart, kCruiseSpeed));
  co_await ramp;
}

void InitCinemachineOnAchieveCheckableEvent::OnDisable() {
  // The provider is checked because it is null until Inject has run, and disabling may come
  // earlier.
  if (audioProvider) audioProvider->StopAll3DSoundOfTransform(cinemachineTransform.Get());
}

void InitCinemachineOnAchieveCheckableEvent::OnDestroy() {
  // Both callbacks capture this object, so neither subscription may outlive it; which of the two
  // is live depends on the last event, hence both resets.
  onCome.Reset();
  onGoAway.Reset();
}

void InitCinemachineOnAchieveCheckableEvent::Reflect(Engine::TypeBuilder<InitCinemachineOnAchieveCheckableEvent>& t) {
  t.Field("eventToComeName", &InitCinemachineOnAchieveCheckableEvent::eventToComeName)
      .Field("eventToGoAwayName", &InitCinemachineOnAchieveCheckableEvent::eventToGoAwayName)
      .Field("cinemachine", &InitCinemachineOnAchieveCheckableEvent::cinemachine)
      .Field("cinemachineSoundName", &InitCinemachineOnAchieveCheckableEvent::cinemachineSoundName).Names(Engine::NameKind::SoundGroup)
      .Field("cinemachineTransform", &InitCinemachineOnAchieveCheckableEvent::cinemachineTransform);
}
BRASK_REGISTER_COMPONENT(InitCinemachineOnAchieveCheckableEvent);

// --- stoppers ---

void StopCinemachineOnTriggerEnter::Inject(Engine::Resolver& resolver) {
  checkableEventsProvider = &resolver.Resolve<CheckableEvents::ICheckableEventsProvider>();
  audioProvider = &resolver.Resolve<Audio::IAudioProvider>();
}

void StopCinemachineOnTriggerEnter::OnTriggerEnter(Engine::Collider& other) {
  // The cart must sit on the collider's own object. The braking is not awaited, because a physics
  // callback cannot wait for it.
  if (auto* cart = other.GetComponent<Engine::TrackCart>()) Brake(*cart).Forget();
}

Engine::Task<> StopCinemachineOnTriggerEnter::Brake(Engine::TrackCart& cart) {
  Engine::Task<> braking = Utils::Extensions::DOTweenExtensions::DOAsync(SpeedTween(cart, 0.0f));
  co_await braking;
  // The stopper may have been destroyed during the 1.5 s of braking, so this test must come before
  // any member is used.
  if (IsDestroyed()) co_return;
  // An empty name means that this stop achieves no event. It is achieved only now, with the
  // braking over, so its listeners meet a cart that has finished slowing.
  if (!eventToAchieveOnStop.empty()) checkableEventsProvider->GetCheckableEvent(eventToAchieveOnStop)->Achieve();
  audioProvider->StopAll3DSoundOfTransform(cinemachineTransform.Get());
  // This stopper goes off before the next goes on, so a chain has one active stopper at a time,
  // provided the later ones are authored inactive.
  gameObject().SetActive(false);
  StopCinemachineOnTriggerEnter* next = nextStopper.Get();
  if (!next) {
    Engine::Debug::LogError(fmt::format("{}: 'nextStopper' is not set; no stopper follows", Name()));
    co_return;
  }
  next->gameObject().SetActive(true);
}

void StopCinemachineOnTriggerEnter::Reflect(Engine::TypeBuilder<StopCinemachineOnTriggerEnter>& t) {
  t.Field("eventToAchieveOnStop", &StopCinemachineOnTriggerEnter::eventToAchieveOnStop)
      .Field("nextStopper", &StopCinemachineOnTriggerEnter::nextStopper)
      .Field("cinemachineTransform", &StopCinemachineOnTriggerEnter::cinemachineTransform);
}
BRASK_REGISTER_COMPONENT(StopCinemachineOnTriggerEnter);

// --- set speed ---

void SetSpeedToCinemachineOnAchieveCheckableEvent::Inject(Engine::Resolver& resolver) {
  checkableEventsProvider = &resolver.Resolve<CheckableEvents::ICheckableEventsProvider>();
}

void SetSpeedToCinemachineOnAchieveCheckableEvent::Start() {
  // The cart reference is read at each achievement, not at Start, so a cart that is missing by
  // then is logged instead of used. No tween is involved: the new speed holds from this call on.
  onAchieve = checkableEventsProvider->GetCheckableEvent(eventToCheckName)->OnAchieve.Add([this] {
    if (Engine::TrackCart* cart = cinemachine.Get()) cart->SetSpeed(speed);
    else Engine::Debug::LogError(fmt::format("{}: 'cinemachine' is not set; no speed is set", Name()));
  });
}

// The callback captures this object, so the subscription has to end with it.
void SetSpeedToCinemachineOnAchieveCheckableEvent::OnDestroy() { onAchieve.Reset(); }

void SetSpeedToCinemachineOnAchieveCheckableEvent::Reflect(
    Engine::TypeBuilder<SetSpeedToCinemachineOnAchieveCheckableEvent>& t) {
  t.Field("cinemachine", &SetSpeedToCinemachineOnAchieveCheckableEvent::cinemachine)
      .Field("speed", &SetSpeedToCinemachineOnAchieveCheckableEvent::speed)
      .Field("eventToCheckName", &SetSpeedToCinemachineOnAchieveCheckableEvent::eventToCheckName);
}
BRASK_REGISTER_COMPONENT(SetSpeedToCinemachineOnAchieveCheckableEvent);

}  // namespace Orvalis::Game::Cutscenes
