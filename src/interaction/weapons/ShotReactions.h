#pragma once
// Reactions to every shot of the IShootable on their own object (a gun or an enemy's weapon),
// found when the object starts; without one they never react.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace Engine {
class ParticleSystem;
template <class T>
class TypeBuilder;
}  // namespace Engine
namespace Orvalis::Data {
class ISettings;
}
namespace Orvalis::Game::Audio {
class IAudioProvider;
}

namespace Orvalis::Game::Interaction::Weapons {

class IShootable;

class OnShoot : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<OnShoot>&) {}

 protected:
  void Start() override;
  void OnDestroy() override { onShoot.Reset(); }
  virtual void OnShootShootable() = 0;

  IShootable* gun = nullptr;

 private:
  Engine::Subscription onShoot;
};

// Plays `shootAudioName` as a 3D sound where its object stands.
class PlaySoundOnShoot final : public OnShoot {
 public:
  static void Reflect(Engine::TypeBuilder<PlaySoundOnShoot>& t);
  void Inject(Engine::Resolver& resolver) override;

 protected:
  void OnShootShootable() override;

 private:
  std::string shootAudioName;                     // authored
  Audio::IAudioProvider* audioProvider = nullptr;  // injected
};

// Restarts the particle system `ps`.
class PlayParticleSystemOnShoot final : public OnShoot {
 public:
  static void Reflect(Engine::TypeBuilder<PlayParticleSystemOnShoot>& t);

 protected:
  void OnShootShootable() override;

 private:
  Engine::Ref<Engine::ParticleSystem> ps;  // authored
};

// Vibrates the device while the Vibration option is on.
class VibrateOnShoot final : public OnShoot {
 public:
  static void Reflect(Engine::TypeBuilder<VibrateOnShoot>&) {}
  void Inject(Engine::Resolver& resolver) override;

 protected:
  void OnShootShootable() override;

 private:
  Data::ISettings* settings = nullptr;  // injected
};

}  // namespace Orvalis::Game::Interaction::Weapons
