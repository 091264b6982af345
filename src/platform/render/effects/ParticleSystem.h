#pragma once
// A headless particle system: particles are points born at its object's position, moving along its
// forward axis at `startSpeed` (pulled by gravity × `gravityModifier`) for `startLifetime` seconds
// of game time. While it plays it emits `rateOverTime` particles a second, up to `maxParticles`
// alive, for `duration` seconds, or for ever when `looping`. With `collision` on, a particle whose
// path in a frame meets a collider of `collidesWith` (triggers ignored) dies there, and every
// component on the system's object gets OnParticleCollision with the object it hit. A particle
// is born with `startColor` and `startSize` (its width in metres), with which it is drawn.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/math/Color.h"
#include "platform/render/RenderRegistry.h"

namespace Engine {

template <class T>
class TypeBuilder;

class ParticleSystem final : public Component {
 public:
  struct Particle {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    float remainingLifetime = 0.0f;
    Engine::Color color = Engine::Color::White();
    float size = 1.0f;
  };

  // From the start of its duration; a playing system goes on. Stop ends emission and, with
  // clear, removes the live particles too (otherwise they live out their lifetime).
  void Play();
  void Stop(bool clear = false);
  void Clear() { particles.clear(); }
  // Born at once, playing or not, within `maxParticles`.
  void Emit(int count);

  bool IsPlaying() const { return playing; }
  bool IsEmitting() const { return playing && emitting; }
  int ParticleCount() const { return static_cast<int>(particles.size()); }
  const std::vector<Particle>& Particles() const { return particles; }
  float EmissionRate() const { return rateOverTime; }
  // Negative rates count as 0.
  void SetEmissionRate(float value) { rateOverTime = value < 0.0f ? 0.0f : value; }
  // Off, a playing system emits nothing by rate; Emit still bears particles.
  bool EmissionEnabled() const { return emissionEnabled; }
  void SetEmissionEnabled(bool value) { emissionEnabled = value; }
  bool CollisionEnabled() const { return collision; }
  void SetCollisionEnabled(bool value) { collision = value; }
  Engine::Color StartColor() const { return startColor; }
  void SetStartColor(Engine::Color value) { startColor = value; }
  // Negative or non-finite sizes count as 0 (the particle is not seen).
  float StartSize() const { return startSize; }
  void SetStartSize(float value);
  // Seconds since the last Play.
  float Time() const { return time; }

  static void Reflect(TypeBuilder<ParticleSystem>& t);
  ~ParticleSystem() override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  friend class RenderRegistry;
  void Advance(float delta);

  float duration = 5.0f;
  bool looping = true;
  bool playOnAwake = true;
  float startLifetime = 5.0f;
  float startSpeed = 5.0f;
  float gravityModifier = 0.0f;
  int maxParticles = 1000;
  float rateOverTime = 10.0f;
  bool collision = false;
  bool emissionEnabled = true;
  uint32_t collidesWith = ~0u;
  Engine::Color startColor = Engine::Color::White();
  float startSize = 1.0f;

  bool playing = false;
  bool emitting = false;
  bool awoken = false;
  float time = 0.0f;
  float toEmit = 0.0f;  // the fraction of a particle owed by the rate
  std::vector<Particle> particles;
  RenderRegistry::Entry registration;
};

}  // namespace Engine
