#include "core/checkable_events/ICheckableEvent.h"
#include "core/checkable_events/ICheckableEventsProvider.h"
#include "core/utils/ITimeAdapter.h"
#include "flow/audio/IAudioProvider.h"
#include "flow/noise/INoiseManager.h"
#include "platform/animation/Animation.h"
#include "platform/animation/AnimationClip.h"
#include "platform/async/CancellationToken.h"
#include "platform/core/Transform.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"
#include "platform/render/ParticleSystem.h"
#include "responses/items/AchieveEventOnCollect.h"
#include "responses/items/AchieveEventOnConsume.h"
#include "responses/items/AnimationOnHitInteractable.h"
#include "responses/items/FailCheckableEventOnConsume.h"
#include "responses/items/ParticlesOnHitInteractable.h"
#include "responses/items/PlaySoundOnCollect.h"
#include "responses/items/PlaySoundOnHitInteractable.h"

namespace Orvalis::Game::Interaction {

void AchieveEventOnConsume::DoOnConsume() { checkableEventsProvider->GetCheckableEvent(achieveEventName)->Achieve(); }

void AchieveEventOnConsume::Inject(Engine::Resolver& r) {
  checkableEventsProvider = &r.Resolve<CheckableEvents::ICheckableEventsProvider>();
}

void AchieveEventOnConsume::Reflect(Engine::TypeBuilder<AchieveEventOnConsume>& t) {
  t.Field("achieveEventName", &AchieveEventOnConsume::achieveEventName);
}

BRASK_REGISTER_COMPONENT(AchieveEventOnConsume);

void FailCheckableEventOnConsume::DoOnConsume() { checkableEventsProvider->GetCheckableEvent(failEventName)->Fail(); }

void FailCheckableEventOnConsume::Inject(Engine::Resolver& r) {
  checkableEventsProvider = &r.Resolve<CheckableEvents::ICheckableEventsProvider>();
}

void FailCheckableEventOnConsume::Reflect(Engine::TypeBuilder<FailCheckableEventOnConsume>& t) {
  t.Field("failEventName", &FailCheckableEventOnConsume::failEventName);
}

BRASK_REGISTER_COMPONENT(FailCheckableEventOnConsume);

void PlaySoundOnCollect::OnCollect() {
  audioProvider->Play3DSoundAtTransform(audioName, &transform());
  noiseManager->AddNoise(transform().Position(), noiseIntensity);
}

void PlaySoundOnCollect::Inject(Engine::Resolver& r) {
  audioProvider = &r.Resolve<Audio::IAudioProvider>();
  noiseManager = &r.Resolve<Audio::INoiseManager>();
}

void PlaySoundOnCollect::Reflect(Engine::TypeBuilder<PlaySoundOnCollect>& t) {
  t.Field("audioName", &PlaySoundOnCollect::audioName)
      .Field("noiseIntensity", &PlaySoundOnCollect::noiseIntensity);
}

BRASK_REGISTER_COMPONENT(PlaySoundOnCollect);

void AchieveEventOnCollect::OnCollect() {
  auto event = checkableEventsProvider->GetCheckableEvent(eventToAchieve);
  if (!achieveEventJustOnce || !event->Achieved()) event->Achieve();
}

void AchieveEventOnCollect::Inject(Engine::Resolver& r) {
  checkableEventsProvider = &r.Resolve<CheckableEvents::ICheckableEventsProvider>();
}

void AchieveEventOnCollect::Reflect(Engine::TypeBuilder<AchieveEventOnCollect>& t) {
  t.Field("eventToAchieve", &AchieveEventOnCollect::eventToAchieve)
      .Field("achieveEventJustOnce", &AchieveEventOnCollect::achieveEventJustOnce);
}

BRASK_REGISTER_COMPONENT(AchieveEventOnCollect);

Engine::Task<> AnimationOnHitInteractable::OnHitInteractable(Engine::CancellationToken token) {
  Engine::Animation* target = animation.Get();
  if (!target) co_return;
  target->Play();
  const Engine::AnimationClip* clip = target->DefaultClip();
  Engine::Task<> wait = timeAdapter->Delay(Utils::TimeSpan(clip ? clip->Length() : 0.0f), token);
  try {
    co_await wait;
  } catch (const Engine::OperationCanceled&) {
    // the consequence completes; the animation plays on
  }
}

void AnimationOnHitInteractable::Inject(Engine::Resolver& r) {
  timeAdapter = &r.Resolve<Utils::ITimeAdapter>();
}

void AnimationOnHitInteractable::Reflect(Engine::TypeBuilder<AnimationOnHitInteractable>& t) {
  t.Field("animation", &AnimationOnHitInteractable::animation);
}

BRASK_REGISTER_COMPONENT(AnimationOnHitInteractable);

Engine::Task<> ParticlesOnHitInteractable::OnHitInteractable(Engine::CancellationToken) {
  if (Engine::ParticleSystem* particles = ps.Get()) {
    if (particles->IsPlaying()) particles->Stop();
    particles->Play();
  }
  return Engine::Task<>::CompletedTask();
}

void ParticlesOnHitInteractable::Reflect(Engine::TypeBuilder<ParticlesOnHitInteractable>& t) {
  t.Field("ps", &ParticlesOnHitInteractable::ps);
}

BRASK_REGISTER_COMPONENT(ParticlesOnHitInteractable);

Engine::Task<> PlaySoundOnHitInteractable::OnHitInteractable(Engine::CancellationToken) {
  audioProvider->Play3DSoundAtTransform(soundName, &transform());
  return Engine::Task<>::CompletedTask();
}

void PlaySoundOnHitInteractable::Inject(Engine::Resolver& r) {
  audioProvider = &r.Resolve<Audio::IAudioProvider>();
}

void PlaySoundOnHitInteractable::Reflect(Engine::TypeBuilder<PlaySoundOnHitInteractable>& t) {
  t.Field("soundName", &PlaySoundOnHitInteractable::soundName);
}

BRASK_REGISTER_COMPONENT(PlaySoundOnHitInteractable);

}  // namespace Orvalis::Game::Interaction
