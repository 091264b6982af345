/*
 * Holds independent parts that act on an animator, particle system, mesh, material or the light
 * probes. Several do their work once in Start or on each enabling, while AnimateUVs and
 * PlaySoundWithParticles work per frame and PlayRandomAnimations runs a coroutine. They share no
 * state with one another. Missing references are mostly skipped, in some parts with a warning that
 * carries the object's name. The parts with injected services need Inject to have run before their
 * first OnEnable or Update.
 */
#include "world/environment/SmallWorldParts.h"

#include <cmath>

#include <fmt/format.h>

#include "ai/damage/IEnemyCurable.h"
#include "core/services/IAudioProvider.h"
#include "core/utils/ITimeAdapter.h"
#include "core/utils/extensions/ListExtensions.h"
#include "platform/animation/Animation.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/Animator.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"
#include "platform/render/mesh/Material.h"
#include "platform/render/mesh/Mesh.h"
#include "platform/render/mesh/MeshFilter.h"
#include "platform/render/effects/ParticleSystem.h"

namespace Orvalis::Game::Environment {

// --- random idle animations ---

void PlayRandomAnimations::Inject(Engine::Resolver& resolver) { timeAdapter = &resolver.Resolve<Utils::ITimeAdapter>(); }

void PlayRandomAnimations::OnEnable() { Loop().Forget(); }

Engine::Task<> PlayRandomAnimations::Loop() {
  // Besides reporting the gap, this keeps the pick below from indexing an empty list.
  if (animNames.empty()) {
    Engine::Debug::LogWarning(fmt::format("{}: 'animNames' is empty; no animation is played", Name()));
    co_return;
  }
  while (IsActiveAndEnabled()) {
    // Drawn anew on each pass, so the gaps vary; with the defaults they lie between 15 and 20 s.
    const Utils::TimeSpan wait(Engine::Random::Range(minAnimDuration, maxAnimDuration));
    Engine::Task<> waiting = timeAdapter->Delay(wait);
    co_await waiting;
    // Disabled meanwhile, it still plays this one; gone with its scene, it touches nothing more.
    if (IsDestroyed()) co_return;
    // Relies on the integer Range leaving out its upper bound: with three names it has to give 0,
    // 1 or 2.
    const std::string& name = animNames[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(animNames.size())))];
    if (Engine::Animator* target = animator.Get()) target->CrossFade(name, 0.2f);
  }
}

void PlayRandomAnimations::Reflect(Engine::TypeBuilder<PlayRandomAnimations>& t) {
  t.Field("minAnimDuration", &PlayRandomAnimations::minAnimDuration)
      .Field("maxAnimDuration", &PlayRandomAnimations::maxAnimDuration)
      .Field("animator", &PlayRandomAnimations::animator)
      .Field("animNames", &PlayRandomAnimations::animNames);
}
BRASK_REGISTER_COMPONENT(PlayRandomAnimations);

// --- animators set on start ---

void SpeedAnimator::Start() {
  if (Engine::Animator* target = animator.Get()) target->SetSpeed(speed);
}

void SpeedAnimator::Reflect(Engine::TypeBuilder<SpeedAnimator>& t) {
  t.Field("animator", &SpeedAnimator::animator).Field("speed", &SpeedAnimator::speed);
}
BRASK_REGISTER_COMPONENT(SpeedAnimator);

void SetAnimatorTimeOnStart::Start() {
  // Looks on its own object, unlike SpeedAnimator, whose animator is an authored reference.
  if (auto* target = GetComponent<Engine::Animator>()) {
    target->SetFloat(parameterName, parameterValue);
    return;
  }
  Engine::Debug::LogWarning(fmt::format("{}: SetAnimatorTimeOnStart finds no animator on its object", Name()));
}

void SetAnimatorTimeOnStart::Reflect(Engine::TypeBuilder<SetAnimatorTimeOnStart>& t) {
  t.Field("parameterName", &SetAnimatorTimeOnStart::parameterName)
      .Field("parameterValue", &SetAnimatorTimeOnStart::parameterValue);
}
BRASK_REGISTER_COMPONENT(SetAnimatorTimeOnStart);

// --- a clip on use ---

Engine::Task<> AnimateObjectOnInteract::DoOnInteract(Engine::CancellationToken) {
  Engine::Animation* target = anim.Get();
  // Play receives the clip's name and not the clip, so `anim` has to know a clip by that name. The
  // warning names one missing thing: when both are unset it says "animation".
  if (target && playClip) target->Play(playClip->Name());
  else Engine::Debug::LogWarning(fmt::format("{}: AnimateObjectOnInteract has no {} to play", Name(), target ? "clip" : "animation"));
  // The task is already complete when returned, so a caller that awaits it does not wait for the
  // clip to end.
  return Engine::Task<>::CompletedTask();
}

void AnimateObjectOnInteract::Reflect(Engine::TypeBuilder<AnimateObjectOnInteract>& t) {
  t.Field("anim", &AnimateObjectOnInteract::anim).Field("playClip", &AnimateObjectOnInteract::playClip);
}
BRASK_REGISTER_COMPONENT(AnimateObjectOnInteract);

// --- particles ---

void ParticlesSystemOnEnable::OnEnable() {
  if (Engine::ParticleSystem* system = ps.Get()) system->Play();
}

void ParticlesSystemOnEnable::Reflect(Engine::TypeBuilder<ParticlesSystemOnEnable>& t) {
  t.Field("ps", &ParticlesSystemOnEnable::ps);
}
BRASK_REGISTER_COMPONENT(ParticlesSystemOnEnable);

// Takes the system from its own object when it starts, whereas ParticlesSystemOnEnable plays an
// authored one on each enabling.
void PlayParticlesOnEnableObject::Start() {
  if (auto* system = GetComponent<Engine::ParticleSystem>()) system->Play();
}
BRASK_REGISTER_COMPONENT(PlayParticlesOnEnableObject);

void ParticleCollisionReceiver::OnParticleCollision(Engine::GameObject& other) {
  // Objects without an IEnemyCurable are passed over. Cure is called once per callback, so an
  // enemy reported several times is cured several times.
  if (auto* enemy = other.GetComponent<IA::IEnemyCurable>()) enemy->Cure();
}
BRASK_REGISTER_COMPONENT(ParticleCollisionReceiver);

BRASK_REGISTER_COMPONENT(ClimbTrigger);

}  // namespace Orvalis::Game::Environment

// --- parts without a namespace ---

void AnimateUVs::Update() {
  if (!riversMat) return;
  // The remainder is taken in double before narrowing to float, so the steps stay fine after long
  // play, when the product is large. At 130 s with `y` 0.25 the product is 32.5 and the offset
  // 0.5; with -0.25 it is -0.5. Dropping whole units does not show on a repeating texture.
  const double offset = std::fmod(Engine::Time::GameTime() * static_cast<double>(y), 1.0);
  riversMat->SetMainTextureOffset(glm::vec2(0.0f, static_cast<float>(offset)));
}

void AnimateUVs::Reflect(Engine::TypeBuilder<AnimateUVs>& t) {
  t.Field("scrollSpeed", &AnimateUVs::scrollSpeed)
      .Field("x", &AnimateUVs::x)
      .Field("y", &AnimateUVs::y)
      .Field("riversMat", &AnimateUVs::riversMat);
}
BRASK_REGISTER_COMPONENT(AnimateUVs);

void ChangeRandomMeshOnStart::Start() {
  // The early return also protects the indexing and the modulo below, which need at least one
  // mesh.
  if (meshes.empty()) {
    if (!meshContainers.empty())
      Engine::Debug::LogWarning(fmt::format("{}: 'meshes' is empty; the containers keep their meshes", Name()));
    return;
  }
  // Shuffling once and then walking the list spreads the meshes evenly, where a random pick per
  // container could repeat one early. With three meshes and five containers, the shuffled
  // positions handed out are 0, 1, 2, 0, 1.
  Orvalis::Utils::Extensions::ListExtensions::Shuffle(meshes);
  size_t next = 0;
  for (const Engine::Ref<Engine::GameObject>& entry : meshContainers) {
    Engine::GameObject* container = entry.Get();
    // A container that is gone, or has no filter, uses up no mesh: `next` moves on only after a
    // mesh is handed over.
    if (!container) continue;
    Engine::MeshFilter* filter = container->GetComponent<Engine::MeshFilter>();
    if (!filter) filter = container->GetComponentInChildren<Engine::MeshFilter>();
    if (!filter) continue;
    filter->SetMesh(meshes[next]);
    next = (next + 1) % meshes.size();
  }
}

void ChangeRandomMeshOnStart::Reflect(Engine::TypeBuilder<ChangeRandomMeshOnStart>& t) {
  t.Field("meshes", &ChangeRandomMeshOnStart::meshes).Field("meshContainers", &ChangeRandomMeshOnStart::meshContainers);
}
BRASK_REGISTER_COMPONENT(ChangeRandomMeshOnStart);

void PlaySoundWithParticles::Inject(Engine::Resolver& resolver) {
  audioProvider = &resolver.Resolve<Orvalis::Game::Audio::IAudioProvider>();
}

void PlaySoundWithParticles::Awake() {
  particles = GetComponent<Engine::ParticleSystem>();
  // Chosen once here, so a later change of `customTransform` has no effect on where the sound
  // plays.
  playAt = customTransform.Get() ? customTransform.Get() : &transform();
}

void PlaySoundWithParticles::Update() {
  if (audioName.empty()) return;
  Engine::ParticleSystem* system = particles.Get();
  if (!system) return;
  const int count = system->ParticleCount();
  // Compares totals, not single particles: going from 3 to 5 plays one sound, and from 5 to 4
  // none. lastCount follows the count down as well, so a rise back to 5 sounds again. It starts at
  // 0, so particles present at the first check also sound.
  if (count > lastCount) audioProvider->Play3DSoundAtTransform(audioName, playAt.Get());
  lastCount = count;
}

void PlaySoundWithParticles::Reflect(Engine::TypeBuilder<PlaySoundWithParticles>& t) {
  t.Field("audioName", &PlaySoundWithParticles::audioName).Field("customTransform", &PlaySoundWithParticles::customTransform);
}
BRASK_REGISTER_COMPONENT(PlaySoundWithParticles);

void ProbesManager::Start() {
  Engine::LightmapSettings::SetLightProbes(probes);
  // The coefficients are written into the probes object, so they need one; SetLightProbes above is
  // called even when `probes` is null.
  if (probes) probes->SetBakedProbes(baked);
}

// The counterpart of Start: it fills the two fields that Start reads. When the scene has no
// probes, `baked` is emptied too, so no old coefficients remain beside a null `probes`.
void ProbesManager::SaveProbes() {
  probes = Engine::LightmapSettings::LightProbes();
  baked = probes ? probes->BakedProbes() : std::vector<Engine::SphericalHarmonicsL2>{};
}

void ProbesManager::Reflect(Engine::TypeBuilder<ProbesManager>& t) {
  t.Field("baked", &ProbesManager::baked).Field("probes", &ProbesManager::probes);
}
BRASK_REGISTER_COMPONENT(ProbesManager);

// A plain row and not a component, so it has a Reflect but no registration after it.
void SoundNameByTag::Reflect(Engine::TypeBuilder<SoundNameByTag>& t) {
  t.Field("tag", &SoundNameByTag::tag).Field("soundName", &SoundNameByTag::soundName);
}
