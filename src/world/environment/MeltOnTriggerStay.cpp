/*
 * Turns a trigger flag and a body's speed into a one-time melting sequence that runs over many
 * frames. The trigger callbacks keep insideGas up to date, and Update polls it together with the
 * speed until both conditions hold, then launches the Melt coroutine. From then on startedMelting
 * shuts Update out, and Melt alone drives the sizes, sounds, effect and event. Inject has to run
 * before that, because Melt uses both services without a null test.
 */
#include "world/environment/MeltOnTriggerStay.h"

#include <algorithm>

#include <glm/glm.hpp>

#include "core/checkable_events/ICheckableEventsProvider.h"
#include "core/services/IAudioProvider.h"
#include "interaction/Interactable.h"
#include "platform/async/FrameScheduler.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/di/Resolver.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflection/Reflection.h"

namespace Orvalis::Game::Environment {

namespace {

constexpr float kRestingSpeed = 0.2f;  // units per second; slower counts as resting
constexpr int kPuddleDelayMs = 2000;   // real time
constexpr float kMeltPerSecond = 3.0f;

// An empty name stands for no event and a missing audio system is skipped, so neither can hold up
// the melt.
void FireSoundEvent(const std::string& name, const Engine::Transform& at) {
  if (name.empty()) return;
  if (Engine::AudioSystem* audio = Engine::AudioSystem::Find()) audio->FireCustomEvent(name, at.Position());
}

}  // namespace

void MeltOnTriggerStay::Inject(Engine::Resolver& resolver) {
  checkableEventsProvider = &resolver.Resolve<CheckableEvents::ICheckableEventsProvider>();
  audioProvider = &resolver.Resolve<Audio::IAudioProvider>();
}

void MeltOnTriggerStay::Start() {
  collider = GetComponent<Engine::BoxCollider>();
  rb = GetComponent<Engine::Rigidbody>();
}

void MeltOnTriggerStay::OnTriggerEnter(Engine::Collider& other) {
  if (other.CompareTag(otherTag)) insideGas = true;
}

void MeltOnTriggerStay::OnTriggerExit(Engine::Collider& other) {
  if (other.CompareTag(otherTag)) insideGas = false;
}

void MeltOnTriggerStay::Update() {
  if (!insideGas || startedMelting) return;
  const Engine::Rigidbody* body = rb.Get();
  // Without a rigidbody the speed test is skipped, and being inside the volume is enough.
  if (body && glm::length(body->Velocity()) >= kRestingSpeed) return;
  Melt().Forget();
}

Engine::Task<> MeltOnTriggerStay::Melt() {
  // Set ahead of the first suspension, so that Update finds it in the following frames and starts
  // no second melt.
  startedMelting = true;
  if (Engine::GameObject* vfx = vfxMelting.Get()) vfx->SetActive(true);

  co_await Engine::RealtimeDelayMs(kPuddleDelayMs);
  // The component may have been destroyed during the wait, so no member may be touched before this
  // test. The same holds after the wait in the loop below.
  if (IsDestroyed()) co_return;

  Engine::RaycastHit hit;
  // If the ray finds no floor, the puddle keeps its parent and its active state, and the melt goes
  // on without laying it.
  if (Engine::Transform* puddle = waterDecal.Get();
      puddle && Engine::Physics::Raycast(transform().Position(), glm::vec3(0.0f, -1.0f, 0.0f), hit)) {
    // Detached first, so the block no longer carries the puddle along. This also decides what
    // OnDestroy does, since it removes a puddle that is no longer a child. The rotation is the
    // identity (w comes first), which levels the puddle however the block has tumbled.
    puddle->SetParent(nullptr);
    puddle->SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    puddle->SetPosition(hit.point);
    puddle->gameObject().SetActive(true);
  }
  audioProvider->Play3DSoundAtTransform(meltingSoundName, &transform());
  FireSoundEvent(customEventStartMelting, transform());
  if (Interaction::Interactable* item = iceCubeItem.Get()) item->SetEnabled(false);

  while (frozenAmount > 0.0f) {
    frozenAmount -= kMeltPerSecond * Engine::Time::DeltaTime();
    // t runs from 1 (frozen) to 0 (melted). At 100 the graphics scale is 1, the puddle 0.2 and the
    // box 0.15; at 50 they are 0.55, 0.85 and 0.1; at 0 they are 0.1, 1.5 and 0.05. From 100 this
    // takes about 33 s at 3 per second. The clamp keeps full size while the amount is above 100,
    // and stops the last step, which may go below zero, from overshooting.
    const float t = std::clamp(frozenAmount / 100.0f, 0.0f, 1.0f);
    if (Engine::Transform* graphics = iceCubeGraphics.Get()) graphics->SetLocalScale(glm::vec3(0.1f + 0.9f * t));
    if (Engine::Transform* puddle = waterDecal.Get()) puddle->SetLocalScale(glm::vec3(1.5f + (0.2f - 1.5f) * t));
    if (Engine::BoxCollider* box = collider.Get()) box->SetSize(glm::vec3(0.05f + 0.1f * t));
    co_await Engine::NextFrame();
    if (IsDestroyed()) co_return;
  }

  FireSoundEvent(customEventMelted, transform());
  checkableEventsProvider->GetCheckableEvent(eventToAchieveOnMelt)->Achieve();
  // Takes the same name and transform that started the sound, as the two together identify it.
  audioProvider->Stop3DSoundOfTransform(meltingSoundName, &transform());
  if (Engine::GameObject* vfx = vfxMelting.Get()) vfx->SetActive(false);
  if (Interaction::Interactable* item = iceCubeItem.Get()) item->SetEnabled(true);
}

void MeltOnTriggerStay::OnDestroy() {
  // A puddle laid on the floor is no longer below the block, so it would outlive it.
  if (Engine::Transform* puddle = waterDecal.Get(); puddle && !puddle->IsChildOf(transform()))
    Engine::DestroyImmediate(puddle->gameObject());
}

// Lists the authored fields; the injected services, the components found in Start and the two
// state flags stay out.
void MeltOnTriggerStay::Reflect(Engine::TypeBuilder<MeltOnTriggerStay>& t) {
  t.Field("otherTag", &MeltOnTriggerStay::otherTag)
      .Field("eventToAchieveOnMelt", &MeltOnTriggerStay::eventToAchieveOnMelt)
      .Field("waterDecal", &MeltOnTriggerStay::waterDecal)
      .Field("iceCubeGraphics", &MeltOnTriggerStay::iceCubeGraphics)
      .Field("frozenAmount", &MeltOnTriggerStay::frozenAmount)
      .Field("vfxMelting", &MeltOnTriggerStay::vfxMelting)
      .Field("meltingSoundName", &MeltOnTriggerStay::meltingSoundName).Names(Engine::NameKind::SoundGroup)
      .Field("customEventStartMelting", &MeltOnTriggerStay::customEventStartMelting)
      .Field("customEventMelted", &MeltOnTriggerStay::customEventMelted)
      .Field("iceCubeItem", &MeltOnTriggerStay::iceCubeItem);
}
BRASK_REGISTER_COMPONENT(MeltOnTriggerStay);

}  // namespace Orvalis::Game::Environment
