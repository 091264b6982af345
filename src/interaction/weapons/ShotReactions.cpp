/*
 * Turns the shot event of an IShootable into a sound, a particle effect or a vibration. Start in
 * the base class subscribes a lambda that calls the virtual OnShootShootable, so a subclass
 * supplies only its effect. The sound and vibration reactions use their services without a null
 * check, so Inject has to run before the first shot.
 */
#include "interaction/weapons/ShotReactions.h"

#include "core/data/ISettings.h"
#include "core/services/IAudioProvider.h"
#include "interaction/weapons/IShootable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handheld.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"
#include "platform/render/effects/ParticleSystem.h"

namespace Orvalis::Game::Interaction::Weapons {

void OnShoot::Start() {
  gun = GetComponent<IShootable>();
  // The lambda captures a bare this, so the subscription must not outlive the component; OnDestroy
  // resets it.
  if (gun) onShoot = gun->OnShoot.Add([this] { OnShootShootable(); });
}

void PlaySoundOnShoot::Inject(Engine::Resolver& resolver) {
  audioProvider = &resolver.Resolve<Audio::IAudioProvider>();
}

void PlaySoundOnShoot::OnShootShootable() {
  if (!shootAudioName.empty()) audioProvider->Play3DSoundAtTransform(shootAudioName, &transform());
}

void PlaySoundOnShoot::Reflect(Engine::TypeBuilder<PlaySoundOnShoot>& t) {
  t.Field("shootAudioName", &PlaySoundOnShoot::shootAudioName);
}

BRASK_REGISTER_COMPONENT(PlaySoundOnShoot);

void PlayParticleSystemOnShoot::OnShootShootable() {
  Engine::ParticleSystem* particles = ps.Get();
  if (!particles) return;
  // A shot that arrives while the last effect is still playing cuts it short and begins anew.
  if (particles->IsPlaying()) particles->Stop();
  particles->Play();
}

void PlayParticleSystemOnShoot::Reflect(Engine::TypeBuilder<PlayParticleSystemOnShoot>& t) {
  t.Field("ps", &PlayParticleSystemOnShoot::ps);
}

BRASK_REGISTER_COMPONENT(PlayParticleSystemOnShoot);

void VibrateOnShoot::Inject(Engine::Resolver& resolver) { settings = &resolver.Resolve<Data::ISettings>(); }

void VibrateOnShoot::OnShootShootable() {
  if (settings->Vibration()) Engine::Handheld::Vibrate();
}

BRASK_REGISTER_COMPONENT(VibrateOnShoot);

}  // namespace Orvalis::Game::Interaction::Weapons
