#pragma once
// Small parts that give the level life: random idle animations, animators started at a speed or
// parameter, a clip played when an object is used, scrolling water, shuffled meshes, particles
// started when shown, a drip's sound per new particle, a spray whose particles cure enemies,
// light probes restored on load, the climbable-volume marker and the tag-to-sound row.
#include <memory>
#include <string>
#include <vector>

#include "platform/async/Task.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/lighting/LightProbes.h"
#include "responses/OnInteract.h"

namespace Engine {
template <class T>
class TypeBuilder;
class Animation;
class AnimationClip;
class Animator;
class GameObject;
class Material;
class Mesh;
class ParticleSystem;
class Transform;
}  // namespace Engine
namespace Orvalis::Utils {
class ITimeAdapter;
}
namespace Orvalis::Game::Audio {
class IAudioProvider;
}

namespace Orvalis::Game::Environment {

// Each time it is enabled a loop starts: it waits a random time between `minAnimDuration` and
// `maxAnimDuration` seconds of game time, cross-fades `animator` to one of `animNames` (0.2,
// normalized) and goes on while it is enabled. The cross-fade after a wait comes also when it was
// disabled meanwhile; a loop ends for good with its object. An empty name list is reported once
// and plays nothing.
class PlayRandomAnimations final : public Engine::Component {
 public:
  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<PlayRandomAnimations>& t);

 protected:
  void OnEnable() override;

 private:
  Engine::Task<> Loop();

  float minAnimDuration = 15.0f;             // authored
  float maxAnimDuration = 20.0f;             // authored
  Engine::Ref<Engine::Animator> animator;    // authored
  std::vector<std::string> animNames;        // authored
  Utils::ITimeAdapter* timeAdapter = nullptr;  // injected
};

// When it starts, sets `animator`'s playback speed to `speed`.
class SpeedAnimator final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<SpeedAnimator>& t);

 protected:
  void Start() override;

 private:
  Engine::Ref<Engine::Animator> animator;  // authored
  float speed = 1.0f;                      // authored
};

// When it starts, sets the float parameter `parameterName` of the animator on its object.
class SetAnimatorTimeOnStart final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<SetAnimatorTimeOnStart>& t);

 protected:
  void Start() override;

 private:
  std::string parameterName;    // authored
  float parameterValue = 0.0f;  // authored
};

// As an interaction response: plays the clip named as `playClip` on `anim` and completes at once.
class AnimateObjectOnInteract final : public Interaction::OnInteract {
 public:
  Engine::Task<> DoOnInteract(Engine::CancellationToken token) override;
  static void Reflect(Engine::TypeBuilder<AnimateObjectOnInteract>& t);

 private:
  Engine::Ref<Engine::Animation> anim;             // authored
  std::shared_ptr<Engine::AnimationClip> playClip;  // authored
};

// Plays `ps` each time its object is enabled.
class ParticlesSystemOnEnable final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<ParticlesSystemOnEnable>& t);

 protected:
  void OnEnable() override;

 private:
  Engine::Ref<Engine::ParticleSystem> ps;  // authored
};

// When it starts, plays the particle system on its own object, if there is one.
class PlayParticlesOnEnableObject final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<PlayParticlesOnEnableObject>&) {}

 protected:
  void Start() override;
};

// A spray: each enemy its particles hit is cured.
class ParticleCollisionReceiver final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<ParticleCollisionReceiver>&) {}
  void OnParticleCollision(Engine::GameObject& other) override;
};

// Marks climbable volumes; no behaviour of its own.
class ClimbTrigger final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<ClimbTrigger>&) {}
};

}  // namespace Orvalis::Game::Environment

// Every frame scrolls `riversMat`'s main texture along its second axis: the offset is (0, the
// fractional part of game time × `y`), negative for a negative `y`. `scrollSpeed` and `x` are kept
// for the level data and move nothing.
class AnimateUVs final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<AnimateUVs>& t);

 protected:
  void Update() override;

 private:
  float scrollSpeed = 0.5f;                      // authored
  float x = 0.0f;                                // authored
  float y = 0.0f;                                // authored
  std::shared_ptr<Engine::Material> riversMat;  // authored
};

// When it starts, shuffles `meshes` and hands them to `meshContainers` in order (the first mesh
// filter on each container or its active descendants), starting over after the last mesh. No
// meshes: nothing happens (reported when there are containers to fill).
class ChangeRandomMeshOnStart final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<ChangeRandomMeshOnStart>& t);

 protected:
  void Start() override;

 private:
  std::vector<std::shared_ptr<Engine::Mesh>> meshes;           // authored
  std::vector<Engine::Ref<Engine::GameObject>> meshContainers;  // authored
};

// A drip: every frame in which the particle system on its object holds more particles than the
// frame before, `audioName` plays once at `customTransform` (its own transform when unset).
class PlaySoundWithParticles final : public Engine::Component {
 public:
  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<PlaySoundWithParticles>& t);

 protected:
  void Awake() override;
  void Update() override;

 private:
  std::string audioName;                           // authored
  Engine::Ref<Engine::Transform> customTransform;  // authored
  Orvalis::Game::Audio::IAudioProvider* audioProvider = nullptr;  // injected
  Engine::Ref<Engine::ParticleSystem> particles;
  Engine::Ref<Engine::Transform> playAt;
  int lastCount = 0;
};

// When it starts, makes `probes` the scene's light probes, with `baked` as their coefficients.
// SaveProbes records the scene's current probes and coefficients into the two fields.
class ProbesManager final : public Engine::Component {
 public:
  void SaveProbes();
  const std::vector<Engine::SphericalHarmonicsL2>& Baked() const { return baked; }
  static void Reflect(Engine::TypeBuilder<ProbesManager>& t);

 protected:
  void Start() override;

 private:
  std::vector<Engine::SphericalHarmonicsL2> baked;  // authored
  std::shared_ptr<Engine::LightProbes> probes;      // authored
};

// One row of the collision sound table: the sound to play when the other object has `tag`.
struct SoundNameByTag {
  std::string tag;
  std::string soundName;
  static void Reflect(Engine::TypeBuilder<SoundNameByTag>& t);
};
