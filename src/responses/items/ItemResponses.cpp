/*
 * Turns what happens to items and hit objects into effects: checkable events achieved or failed,
 * sounds, an animation, particles and mesh colours. The consume, collect, hit and DoOnFill
 * handlers wait to be called, while the two colour responses that hold an item asset look up that
 * item in Start and subscribe to it themselves. Services arrive through Inject, which must
 * therefore come before Start and before the handlers. The colour changes go through OwnMaterial,
 * so the first gives the renderer a material of its own and later ones reuse it.
 */
#include <string>

#include "core/checkable_events/ICheckableEvent.h"
#include "core/checkable_events/ICheckableEventsProvider.h"
#include "core/utils/ITimeAdapter.h"
#include "core/services/IAudioProvider.h"
#include "core/services/INoiseManager.h"
#include "interaction/items/IFillable.h"
#include "interaction/items/IItemsFacade.h"
#include "interaction/items/ItemDataAsset.h"
#include "platform/animation/Animation.h"
#include "platform/animation/AnimationClip.h"
#include "platform/async/CancellationToken.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"
#include "platform/render/mesh/Material.h"
#include "platform/render/mesh/MeshRenderer.h"
#include "platform/render/effects/ParticleSystem.h"
#include "responses/items/AchieveEventOnCollect.h"
#include "responses/items/AchieveEventOnConsume.h"
#include "responses/items/AddColorToMaterialOnFill.h"
#include "responses/items/AddColorToMaterialOnFillAsset.h"
#include "responses/items/AnimationOnHitInteractable.h"
#include "responses/items/ChangeColorToMaterialOnUnFillAsset.h"
#include "responses/items/FailCheckableEventOnConsume.h"
#include "responses/items/ParticlesOnHitInteractable.h"
#include "responses/items/PlaySoundOnCollect.h"
#include "responses/items/PlaySoundOnHitInteractable.h"

namespace Orvalis::Game::Interaction {

namespace {

// The renderer's own material: a copy of its first shared material made at the first change, so
// other objects drawn with the shared one keep their colour.
Engine::Material& OwnMaterial(Engine::MeshRenderer& renderer) {
  std::shared_ptr<Engine::Material> shared = renderer.SharedMaterial();
  const std::string suffix = " (Instance)";
  // The name's ending is the only mark of an own material. "Red" has 3 characters, fewer than the
  // suffix's 11, so it is copied as "Red (Instance)"; the next call compares from position 14 - 11
  // = 3, finds the suffix and returns that material. The size test comes first because the
  // subtraction would wrap on a shorter name.
  if (shared && shared->Name().size() >= suffix.size() &&
      shared->Name().compare(shared->Name().size() - suffix.size(), suffix.size(), suffix) == 0)
    return *shared;
  // The copy takes over the shader and main texture, and the colour below; other settings of the
  // shared material are not carried across here. A renderer without a material gets one named
  // "Material (Instance)".
  std::shared_ptr<Engine::Material> own =
      shared ? Engine::Material::Create(shared->Name() + suffix, shared->Shader(), shared->MainTexture())
             : Engine::Material::Create(std::string("Material") + suffix);
  if (shared) own->SetColor(shared->Color());
  // The local pointer ends with this function, so the returned reference depends on the renderer
  // holding the material.
  renderer.SetSharedMaterial(own);
  return *own;
}

}  // namespace

// The event is looked up at each consume and the result used directly, so achieveEventName must
// name an event the provider can return.
void AchieveEventOnConsume::DoOnConsume() { checkableEventsProvider->GetCheckableEvent(achieveEventName)->Achieve(); }

void AchieveEventOnConsume::Inject(Engine::Resolver& r) {
  checkableEventsProvider = &r.Resolve<CheckableEvents::ICheckableEventsProvider>();
}

void AchieveEventOnConsume::Reflect(Engine::TypeBuilder<AchieveEventOnConsume>& t) {
  t.Field("achieveEventName", &AchieveEventOnConsume::achieveEventName);
}

BRASK_REGISTER_COMPONENT(AchieveEventOnConsume);

// The name is resolved at the moment of consuming, under the same condition as in
// AchieveEventOnConsume.
void FailCheckableEventOnConsume::DoOnConsume() { checkableEventsProvider->GetCheckableEvent(failEventName)->Fail(); }

void FailCheckableEventOnConsume::Inject(Engine::Resolver& r) {
  checkableEventsProvider = &r.Resolve<CheckableEvents::ICheckableEventsProvider>();
}

void FailCheckableEventOnConsume::Reflect(Engine::TypeBuilder<FailCheckableEventOnConsume>& t) {
  t.Field("failEventName", &FailCheckableEventOnConsume::failEventName);
}

BRASK_REGISTER_COMPONENT(FailCheckableEventOnConsume);

void PlaySoundOnCollect::OnCollect() { PlayAt(transform()); }

// There are no fields of its own to register; the ones it uses belong to the base and are
// registered through it.
void PlaySoundOnCollect::Reflect(Engine::TypeBuilder<PlaySoundOnCollect>& t) { t.Base<PlaySoundResponse>(); }

BRASK_REGISTER_COMPONENT(PlaySoundOnCollect);

void AchieveEventOnCollect::OnCollect() {
  auto event = checkableEventsProvider->GetCheckableEvent(eventToAchieve);
  // With the flag set, an event that is already achieved, by this response or by something else,
  // is left alone. Without it, each collect calls Achieve.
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

// Completes when the default clip's length has passed, so whoever awaits it is held for about one
// play of the animation.
Engine::Task<> AnimationOnHitInteractable::OnHitInteractable(Engine::CancellationToken token) {
  Engine::Animation* target = animation.Get();
  if (!target) co_return;
  target->Play();
  const Engine::AnimationClip* clip = target->DefaultClip();
  // The wait is measured by the clip's length, not by watching the animation: a length of 1.5
  // gives a delay of 1.5, and no default clip gives 0.
  Engine::Task<> wait = timeAdapter->Delay(Utils::TimeSpan(clip ? clip->Length() : 0.0f), token);
  // Only cancellation is absorbed; other exceptions from the wait reach the awaiting caller.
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
    // Stopped first so that a hit during a running effect starts it again.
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
  // audioProvider comes from the SoundResponse base, so that base must have been injected before
  // the first hit.
  audioProvider->Play3DSoundAtTransform(soundName, &transform());
  return Engine::Task<>::CompletedTask();
}

void PlaySoundOnHitInteractable::Reflect(Engine::TypeBuilder<PlaySoundOnHitInteractable>& t) {
  t.Field("soundName", &PlaySoundOnHitInteractable::soundName).Names(Engine::NameKind::SoundGroup);
}

BRASK_REGISTER_COMPONENT(PlaySoundOnHitInteractable);

// Found once on the same object; if there is none, DoOnFill does nothing.
void AddColorToMaterialOnFill::Awake() { fillable = GetComponent<IFillable>(); }

void AddColorToMaterialOnFill::DoOnFill(const std::string& eventName) {
  Engine::MeshRenderer* renderer = addColorRenderer.Get();
  if (!fillable || !renderer) return;
  // The first entry with the given name decides, and later duplicates are ignored. Without a match
  // the colour stays, and no own material is made.
  for (const FillItem& entry : fillable->FillEvents())
    if (entry.fillEventName == eventName) {
      OwnMaterial(*renderer).SetColor(entry.color);
      return;
    }
}

void AddColorToMaterialOnFill::Reflect(Engine::TypeBuilder<AddColorToMaterialOnFill>& t) {
  t.Field("addColorRenderer", &AddColorToMaterialOnFill::addColorRenderer);
}

BRASK_REGISTER_COMPONENT(AddColorToMaterialOnFill);

// TryResolve allows the facade to be absent; Start then returns without subscribing.
void AddColorToMaterialOnFillAsset::Inject(Engine::Resolver& r) { itemsFacade = r.TryResolve<Scene::Spawn::IItemsFacade>(); }

void AddColorToMaterialOnFillAsset::Start() {
  if (!itemsFacade || !fillableAsset) return;
  // The item is looked up this once, so the response stays tied to the object found here.
  Engine::GameObject* item = itemsFacade->GetGameplayItem(fillableAsset->Name(), false, false);
  fillable = item ? item->GetComponent<IFillable>() : nullptr;
  if (!fillable) return;
  // The handler captures this and reads fillable, so the subscription kept in onFill must not
  // outlive either of them. The event name is ignored: the colour is asked from the fillable
  // itself, not searched by name as in AddColorToMaterialOnFill.
  onFill = fillable->OnFill.Add([this](const std::string&) {
    Engine::Debug::Log("On FIll " + gameObject().Name());
    // The renderer is read when the fill happens, so one that has gone by then is skipped.
    if (Engine::MeshRenderer* renderer = addColorRenderer.Get()) OwnMaterial(*renderer).SetColor(fillable->GetColor());
  });
}

void AddColorToMaterialOnFillAsset::Reflect(Engine::TypeBuilder<AddColorToMaterialOnFillAsset>& t) {
  t.Field("addColorRenderer", &AddColorToMaterialOnFillAsset::addColorRenderer)
      .Field("fillableAsset", &AddColorToMaterialOnFillAsset::fillableAsset);
}

BRASK_REGISTER_COMPONENT(AddColorToMaterialOnFillAsset);

void ChangeColorToMaterialOnUnFillAsset::Inject(Engine::Resolver& r) { itemsFacade = r.TryResolve<Scene::Spawn::IItemsFacade>(); }

void ChangeColorToMaterialOnUnFillAsset::Start() {
  if (!itemsFacade || !fillableAsset) return;
  // The second argument is true here but false in AddColorToMaterialOnFillAsset, so the same asset
  // may lead the two responses to different objects.
  Engine::GameObject* item = itemsFacade->GetGameplayItem(fillableAsset->Name(), true, false);
  fillable = item ? item->GetComponent<IFillable>() : nullptr;
  if (!fillable) return;
  // Returns the renderer to the fillable's StartColor() on unfilling. As with onFill, the handler
  // relies on this component and the fillable still existing.
  onUnFill = fillable->OnUnFill.Add([this] {
    if (Engine::MeshRenderer* renderer = changeColorRenderer.Get()) OwnMaterial(*renderer).SetColor(fillable->StartColor());
  });
}

void ChangeColorToMaterialOnUnFillAsset::Reflect(Engine::TypeBuilder<ChangeColorToMaterialOnUnFillAsset>& t) {
  t.Field("changeColorRenderer", &ChangeColorToMaterialOnUnFillAsset::changeColorRenderer)
      .Field("fillableAsset", &ChangeColorToMaterialOnUnFillAsset::fillableAsset);
}

BRASK_REGISTER_COMPONENT(ChangeColorToMaterialOnUnFillAsset);

}  // namespace Orvalis::Game::Interaction
