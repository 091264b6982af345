/*
 * Runs two timed hazards, an explosive with a countdown and a bottle that releases gas. In both,
 * Explode starts a coroutine that nobody awaits: it switches the object's interactable off, shows
 * effects and plays sounds, waits, then restores the interactable and fails the authored events.
 * The object may be destroyed during a wait, so each wait is followed by an IsDestroyed check
 * before its members are used again. Recharge hides the effect, and for the explosive also
 * achieves an event.
 */
#include "interaction/weapons/Explodable.h"

#include <fmt/format.h>
#include <glm/glm.hpp>

#include "ai/damage/IHittableByExplosion.h"
#include "core/checkable_events/ICheckableEventsProvider.h"
#include "core/utils/ITimeAdapter.h"
#include "core/services/IAudioProvider.h"
#include "core/services/INoiseManager.h"
#include "interaction/IInteractable.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"
#include "platform/di/Resolver.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflection/Reflection.h"
#include "player/IPlayer.h"
#include "player/camera/IPlayerCamera.h"
#include "player/movement/IPlayerMovement.h"

namespace Orvalis::Game::Interaction {
namespace {
// An object without an interactable is left as it is, so callers need no check of their own.
void SetInteractableEnabled(Engine::Component& owner, bool value) {
  if (auto* interactable = owner.GetComponent<IInteractable>()) interactable->SetEnabled(value);
}
void SetActive(const Engine::Ref<Engine::GameObject>& object, bool value) {
  if (object) object->SetActive(value);
}
// Fails the events in list order; an empty list does nothing.
void FailAll(CheckableEvents::ICheckableEventsProvider& events, const std::vector<std::string>& names) {
  for (const std::string& name : names) events.GetCheckableEvent(name)->Fail();
}
}  // namespace

void Explodable::Inject(Engine::Resolver& resolver) {
  checkableEventsProvider = &resolver.Resolve<CheckableEvents::ICheckableEventsProvider>();
  audioProvider = &resolver.Resolve<Audio::IAudioProvider>();
  noiseManager = &resolver.Resolve<Audio::INoiseManager>();
  player = &resolver.Resolve<Player::IPlayer>();
  timeAdapter = &resolver.Resolve<Utils::ITimeAdapter>();
}

// Called from both Awake and OnEnable, so an object that is switched off and on again comes back
// with its effects hidden. It is the idle trigger's whole object that goes inactive, not just the
// component.
void Explodable::HideEffects() {
  if (idleOnTriggerEnter) idleOnTriggerEnter->gameObject().SetActive(false);
  SetActive(explosionEffect, false);
}

void Explodable::Awake() { HideEffects(); }
void Explodable::OnEnable() { HideEffects(); }

void Explodable::Explode() { ExplodeSequence().Forget(); }

Engine::Task<> Explodable::ExplodeSequence() {
  SetInteractableEnabled(*this, false);
  if (Engine::Component* idle = idleOnTriggerEnter.Get()) {
    // The trigger flag and the layer are set before the object is switched on below, so it becomes
    // active with both in place.
    if (auto* collider = idle->GetComponent<Engine::Collider>()) collider->SetIsTrigger(true);
    // An unknown name gives a negative index; the object then keeps its layer, and the warning
    // appears only if a name was authored.
    const int layer = Engine::LayerMask::NameToLayer(triggerLayerName);
    if (layer >= 0)
      idle->gameObject().SetLayer(layer);
    else if (!triggerLayerName.empty())
      Engine::Debug::LogWarning(fmt::format("{}: no layer '{}' for the idle trigger", gameObject().Name(), triggerLayerName));
    idle->gameObject().SetActive(true);
  }
  if (!countDownSoundName.empty()) audioProvider->Play3DSoundAtTransform(countDownSoundName, &transform());
  // The noise is made as the countdown starts, not at the blast.
  noiseManager->AddNoise(transform().Position(), Audio::NoiseIntensity::Alarm);
  // The blast comes one second after the authored countdown, because of the fixed 1000 ms wait
  // below: a value of 3 means 4 seconds after Explode.
  co_await timeAdapter->Delay(Utils::TimeSpan(countDownToExplosion));
  if (IsDestroyed()) co_return;
  if (!countDownEndSoundName.empty()) audioProvider->Play3DSoundAtTransform(countDownEndSoundName, &transform());
  co_await timeAdapter->Delay(1000);
  if (IsDestroyed()) co_return;
  // Has to come before the explosion sound, which plays on the same transform and would otherwise
  // be cut off too.
  audioProvider->StopAll3DSoundOfTransform(&transform());
  if (idleOnTriggerEnter) idleOnTriggerEnter->gameObject().SetActive(false);
  SetInteractableEnabled(*this, true);
  FailAll(*checkableEventsProvider, failEventsOnExplode);
  // Failing the events may have led to this object's destruction, so it is checked again although
  // no wait came between.
  if (IsDestroyed()) co_return;

  const glm::vec3 position = transform().Position();
  if (!explosionSoundName.empty()) audioProvider->Play3DSoundAtTransform(explosionSoundName, &transform());
  SetActive(explosionEffect, true);
  Player::IPlayerMovement* movement = player->PlayerMovement();
  Engine::CharacterController* body = movement ? movement->CharacterController() : nullptr;
  // The comparison is strict: with a range of 5, a player exactly 5 away survives. A player
  // without a body counts as out of range. Only a player who is not killed here gets the camera
  // shake, strong if able to stand up and soft otherwise.
  if (body && glm::distance(position, body->transform().Position()) < explosionRange) {
    player->ForceDeath();
  } else if (Player::IPlayerCamera* camera = player->PlayerCamera()) {
    if (player->CanStandup())
      camera->ShakeCameraStrong();
    else
      camera->ShakeCameraSoft();
  }
  // Goes through the whole scene and tests each object on its own by distance alone, so obstacles
  // in between give no cover.
  for (IA::IHittableByExplosion* part : Engine::Runtime::Current().FindObjectsOfType<IA::IHittableByExplosion>()) {
    // The interface is not itself a component, so the cast is needed to reach a transform;
    // whatever is not a component is skipped.
    auto* component = dynamic_cast<Engine::Component*>(part);
    if (!component) continue;
    // Distance is measured from a point EnemyPartRaise above the object's origin, so the origin
    // alone does not decide whether it is in range.
    const glm::vec3 raised = component->transform().Position() + glm::vec3(0.0f, EnemyPartRaise, 0.0f);
    if (glm::distance(raised, position) < explosionRange) part->HitByExplosion();
  }
}

void Explodable::Recharge() {
  // The sequence leaves the explosion effect switched on, so it stays until this call or the next
  // enabling of the object.
  SetActive(explosionEffect, false);
  checkableEventsProvider->GetCheckableEvent(achieveEventOnRecharge)->Achieve();
}

void Explodable::Reflect(Engine::TypeBuilder<Explodable>& t) {
  t.Field("explosionEffect", &Explodable::explosionEffect)
      .Field("achieveEventOnRecharge", &Explodable::achieveEventOnRecharge)
      .Field("failEventsOnExplode", &Explodable::failEventsOnExplode)
      .Field("explosionRange", &Explodable::explosionRange)
      .Field("countDownToExplosion", &Explodable::countDownToExplosion)
      .Field("enemiesTag", &Explodable::enemiesTag)
      .Field("explosionSoundName", &Explodable::explosionSoundName).Names(Engine::NameKind::SoundGroup)
      .Field("countDownSoundName", &Explodable::countDownSoundName).Names(Engine::NameKind::SoundGroup)
      .Field("countDownEndSoundName", &Explodable::countDownEndSoundName).Names(Engine::NameKind::SoundGroup)
      .Field("idleOnTriggerEnter", &Explodable::idleOnTriggerEnter)
      .Field("triggerLayerName", &Explodable::triggerLayerName);
}

BRASK_REGISTER_COMPONENT(Explodable);

void GasBottle::Inject(Engine::Resolver& resolver) {
  checkableEventsProvider = &resolver.Resolve<CheckableEvents::ICheckableEventsProvider>();
  audioProvider = &resolver.Resolve<Audio::IAudioProvider>();
  timeAdapter = &resolver.Resolve<Utils::ITimeAdapter>();
}

void GasBottle::Awake() { SetActive(gasEffect, false); }
void GasBottle::OnEnable() { SetActive(gasEffect, false); }

void GasBottle::Explode() { ReleaseGas().Forget(); }

// Sets the bottle up for the release, waits, then undoes each change. The body is held kinematic
// throughout so that physics cannot move the bottle while the gas flows.
Engine::Task<> GasBottle::ReleaseGas() {
  SetInteractableEnabled(*this, false);
  // The identity rotation (w is 1) cancels whatever tilt the bottle had, before the body is
  // frozen.
  transform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  auto* body = GetComponent<Engine::Rigidbody>();
  if (body) body->SetIsKinematic(true);
  SetActive(tapa, false);
  SetActive(gasEffect, true);
  if (!gasSoundName.empty()) audioProvider->Play3DSoundAtTransform(gasSoundName, &transform());
  // The gas lasts a fixed time; countDownSeconds is not what sets it.
  co_await timeAdapter->Delay(GasMilliseconds);
  // Past this point everything touches the bottle, so a destroyed one must stop here and is not
  // restored.
  if (IsDestroyed()) co_return;
  audioProvider->StopAll3DSoundOfTransform(&transform());
  SetActive(gasEffect, false);
  SetActive(tapa, true);
  if (body) body->SetIsKinematic(false);
  SetInteractableEnabled(*this, true);
  // Comes last because failing an event may destroy the bottle; nothing after it uses the object,
  // so no further check is needed.
  FailAll(*checkableEventsProvider, failEventsOnExplode);
}

// Hides the gas only. A release under way is not cancelled: it still runs to its end, restores the
// bottle and fails its events.
void GasBottle::Recharge() { SetActive(gasEffect, false); }

void GasBottle::Reflect(Engine::TypeBuilder<GasBottle>& t) {
  t.Field("gasEffect", &GasBottle::gasEffect)
      .Field("tapa", &GasBottle::tapa)
      .Field("cureEnemiesTrigger", &GasBottle::cureEnemiesTrigger)
      .Field("countDownSeconds", &GasBottle::countDownSeconds)
      .Field("beforeAndAfterSeconds", &GasBottle::beforeAndAfterSeconds)
      .Field("triggerLayerName", &GasBottle::triggerLayerName)
      .Field("failEventsOnExplode", &GasBottle::failEventsOnExplode)
      .Field("gasSoundName", &GasBottle::gasSoundName).Names(Engine::NameKind::SoundGroup);
}

BRASK_REGISTER_COMPONENT(GasBottle);

}  // namespace Orvalis::Game::Interaction
