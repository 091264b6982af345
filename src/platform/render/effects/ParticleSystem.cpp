/*
 * Simulates particles once per update: live ones move, collide and age, dead ones are erased, new
 * ones are born from the rate, and collision callbacks go out at the end. Playing and emitting are
 * separate flags, so a system whose emission has ended can go on playing until its last particle
 * dies. While enabled, the component is listed in the render registry, and it leaves through the
 * registry it stored on joining.
 */
#include "platform/render/effects/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/CallbackGuard.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/reflection/Reflection.h"

namespace Engine {

void ParticleSystem::Play() {
  // Playing again while still playing keeps the elapsed time.
  if (!playing) time = 0.0f;
  playing = true;
  emitting = true;
}

void ParticleSystem::Stop(bool clear) {
  playing = false;
  emitting = false;
  // Drops the owed fraction, so a later Play starts with no remainder.
  toEmit = 0.0f;
  if (clear) particles.clear();
}

void ParticleSystem::Emit(int count) {
  // Position and direction are read once, at birth; moving the object later does not steer living
  // particles. A zero or negative count bears none.
  const glm::vec3 origin = transform().Position();
  const glm::vec3 velocity = transform().Forward() * startSpeed;
  for (int i = 0; i < count && ParticleCount() < maxParticles; ++i)
    particles.push_back({origin, velocity, startLifetime, startColor, startSize});
}

void ParticleSystem::SetStartSize(float value) { startSize = std::isfinite(value) && value > 0.0f ? value : 0.0f; }

ParticleSystem::~ParticleSystem() {
  // The stored registry is null once the component has left or the registry has died, so leaving
  // twice does no harm.
  if (registration.registry) registration.registry->Remove(*this);
}

void ParticleSystem::OnEnable() {
  // Sizes read from level data pass through the same rule as the setter.
  SetStartSize(startSize);
  RenderRegistry::Current().Add(*this);
  // Playing on awake means once, when the object first becomes active.
  if (awoken) return;
  // Disabling and enabling again does not restart the system.
  awoken = true;
  if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
  if (registration.registry) registration.registry->Remove(*this);
}

void ParticleSystem::Update() { Advance(Engine::Time::DeltaTime()); }

void ParticleSystem::Advance(float delta) {
  if (delta <= 0.0f) return;
  // Move and age the live ones first, so a particle born this frame starts where it is born.
  const glm::vec3 gravity = Physics::Gravity() * gravityModifier;
  std::vector<GameObject*> hits;
  for (Particle& p : particles) {
    p.remainingLifetime -= delta;
    // Velocity changes before position, so this frame's step already includes this frame's
    // gravity.
    p.velocity += gravity * delta;
    const glm::vec3 step = p.velocity * delta;
    const float length = glm::length(step);
    RaycastHit hit;
    // The ray covers just this frame's step. The length test comes first because normalising a
    // zero step would divide by zero.
    if (collision && length > 0.0f &&
        Physics::Raycast(p.position, step / length, hit, length, collidesWith, QueryTriggerInteraction::Ignore)) {
      // Zero lifetime makes the erase below remove it. Each particle that hits adds its own entry,
      // so one object can be reported several times in a frame.
      p.remainingLifetime = 0.0f;
      p.position = hit.point;
      if (hit.gameObject) hits.push_back(hit.gameObject);
      continue;
    }
    p.position += step;
  }
  particles.erase(std::remove_if(particles.begin(), particles.end(),
                                 [](const Particle& p) { return p.remainingLifetime <= 0.0f; }),
                  particles.end());

  if (IsEmitting()) {
    time += delta;
    float emittingFor = delta;
    if (!looping && time >= duration) {
      // Counts only the part of the frame inside the duration: with duration 5, time going from
      // 4.9 to 5.15 and delta 0.25, emission lasts 0.1 seconds.
      emittingFor = std::max(0.0f, delta - (time - duration));
      emitting = false;
      playing = !particles.empty();
    }
    if (emissionEnabled) toEmit += rateOverTime * emittingFor;
    // At 10 a second and a delta of 0.25, 2.5 are owed: 2 are born and 0.5 waits, so the next
    // frame bears 3. Births refused by the particle limit are not owed later.
    const int born = static_cast<int>(std::floor(toEmit));
    toEmit -= static_cast<float>(born);
    Emit(born);
  } else if (playing && !emitting && particles.empty()) {
    playing = false;
  }

  // Notifications last: a receiver may stop, clear or destroy the system.
  if (hits.empty()) return;
  // Copied before the first call, so a callback that changes the component list does not disturb
  // the loop. Every hit goes to every component: two hits and three components make six calls.
  std::vector<Component*> receivers;
  for (const auto& c : gameObject().Components()) receivers.push_back(c.get());
  for (GameObject* other : hits)
    for (Component* receiver : receivers)
      GuardedCall(*receiver, "OnParticleCollision", [&] { receiver->OnParticleCollision(*other); });
}

void ParticleSystem::Reflect(TypeBuilder<ParticleSystem>& t) {
  t.Field("duration", &ParticleSystem::duration)
      .Field("looping", &ParticleSystem::looping)
      .Field("playOnAwake", &ParticleSystem::playOnAwake)
      .Field("startLifetime", &ParticleSystem::startLifetime)
      .Field("startSpeed", &ParticleSystem::startSpeed)
      .Field("gravityModifier", &ParticleSystem::gravityModifier)
      .Field("maxParticles", &ParticleSystem::maxParticles)
      .Field("rateOverTime", &ParticleSystem::rateOverTime)
      .Field("emissionEnabled", &ParticleSystem::emissionEnabled)
      .Field("collision", &ParticleSystem::collision)
      .Field("collidesWith", &ParticleSystem::collidesWith)
      .Field("startColor", &ParticleSystem::startColor)
      .Field("startSize", &ParticleSystem::startSize);
}
BRASK_REGISTER_COMPONENT(ParticleSystem);

}  // namespace Engine
