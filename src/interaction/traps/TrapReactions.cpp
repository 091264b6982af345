/*
 * Connects a trap's catch event to small effects on the same object. The base class subscribes
 * once in Start and forwards each catch to the virtual TrapTrappable, where a subclass does its
 * single effect. Only TrapOnTrappableEnter uses the trapped it is given; the others ignore it and
 * so react to a forced catch as well.
 */
#include "interaction/traps/TrapReactions.h"

#include "ai/damage/ITrappable.h"
#include "core/services/IAudioProvider.h"
#include "interaction/traps/ITrap.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/di/Resolver.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflection/Reflection.h"
#include "platform/render/effects/ParticleSystem.h"

namespace Orvalis::Game::Interaction::Weapons {

void OnTrappableEnterTrap::Start() {
  trap = GetComponent<ITrap>();
  // The handler captures this, so the subscription is kept in a member and reset in OnDestroy;
  // otherwise a later catch could call into a destroyed reaction.
  if (trap) onTrappableEnter = trap->OnTrappableEnter.Add([this](IA::ITrappable* trapped) { TrapTrappable(trapped); });
}

void TrapOnTrappableEnter::TrapTrappable(IA::ITrappable* trapped) {
  // A forced catch passes null, and then there is nobody to fall.
  if (!trapped) return;
  // Without an explosionPoint the trapped falls toward this object's own position.
  const glm::vec3 point = explosionPoint ? explosionPoint->Position() : transform().Position();
  // The fall is a task that nobody awaits, so the catch does not wait for it to end.
  trapped->FallIntoTrap(point).Forget();
}

void TrapOnTrappableEnter::Reflect(Engine::TypeBuilder<TrapOnTrappableEnter>& t) {
  t.Field("explosionPoint", &TrapOnTrappableEnter::explosionPoint);
}

BRASK_REGISTER_COMPONENT(TrapOnTrappableEnter);

void ActiveObjectOnTrappableEnter::TrapTrappable(IA::ITrappable*) {
  // Nothing here switches the object off again, so later catches leave it active.
  if (objectToActive) objectToActive->SetActive(true);
}

void ActiveObjectOnTrappableEnter::Reflect(Engine::TypeBuilder<ActiveObjectOnTrappableEnter>& t) {
  t.Field("objectToActive", &ActiveObjectOnTrappableEnter::objectToActive);
}

BRASK_REGISTER_COMPONENT(ActiveObjectOnTrappableEnter);

void PlayParticleSystemOnTrappableEnter::TrapTrappable(IA::ITrappable*) {
  Engine::ParticleSystem* particles = ps.Get();
  if (!particles) return;
  // A second catch during the effect stops it first, so that it starts over.
  if (particles->IsPlaying()) particles->Stop();
  particles->Play();
}

void PlayParticleSystemOnTrappableEnter::Reflect(Engine::TypeBuilder<PlayParticleSystemOnTrappableEnter>& t) {
  t.Field("ps", &PlayParticleSystemOnTrappableEnter::ps);
}

BRASK_REGISTER_COMPONENT(PlayParticleSystemOnTrappableEnter);

void PlaySoundOnTrappableEnter::Inject(Engine::Resolver& resolver) {
  audioProvider = &resolver.Resolve<Audio::IAudioProvider>();
}

void PlaySoundOnTrappableEnter::TrapTrappable(IA::ITrappable*) {
  if (!soundName.empty()) audioProvider->Play3DSoundAtTransform(soundName, &transform());
}

void PlaySoundOnTrappableEnter::Reflect(Engine::TypeBuilder<PlaySoundOnTrappableEnter>& t) {
  t.Field("soundName", &PlaySoundOnTrappableEnter::soundName);
}

BRASK_REGISTER_COMPONENT(PlaySoundOnTrappableEnter);

void SetKinematicOnTrappableEnter::TrapTrappable(IA::ITrappable*) {
  // The change lasts: no later step here gives the body back to the physics simulation.
  if (rb) rb->SetIsKinematic(true);
}

void SetKinematicOnTrappableEnter::Reflect(Engine::TypeBuilder<SetKinematicOnTrappableEnter>& t) {
  t.Field("rb", &SetKinematicOnTrappableEnter::rb);
}

BRASK_REGISTER_COMPONENT(SetKinematicOnTrappableEnter);

}  // namespace Orvalis::Game::Interaction::Weapons
