#pragma once
// Reactions to every catch of the trap on their own object, found when the object starts;
// without a trap they never react. A forced catch has no trapped.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace Engine {
class GameObject;
class ParticleSystem;
class Rigidbody;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace Engine
namespace Orvalis::Game::IA {
class ITrappable;
}
namespace Orvalis::Game::Audio {
class IAudioProvider;
}

namespace Orvalis::Game::Interaction::Weapons {

class ITrap;

class OnTrappableEnterTrap : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<OnTrappableEnterTrap>&) {}

 protected:
  void Start() override;
  void OnDestroy() override { onTrappableEnter.Reset(); }
  virtual void TrapTrappable(IA::ITrappable* trapped) = 0;

  ITrap* trap = nullptr;

 private:
  Engine::Subscription onTrappableEnter;
};

// The trapped falls into the trap toward `explosionPoint`.
class TrapOnTrappableEnter final : public OnTrappableEnterTrap {
 public:
  static void Reflect(Engine::TypeBuilder<TrapOnTrappableEnter>& t);

 protected:
  void TrapTrappable(IA::ITrappable* trapped) override;

 private:
  Engine::Ref<Engine::Transform> explosionPoint;  // authored
};

class ActiveObjectOnTrappableEnter final : public OnTrappableEnterTrap {
 public:
  static void Reflect(Engine::TypeBuilder<ActiveObjectOnTrappableEnter>& t);

 protected:
  void TrapTrappable(IA::ITrappable* trapped) override;

 private:
  Engine::Ref<Engine::GameObject> objectToActive;  // authored
};

// Restarts the particle system `ps`.
class PlayParticleSystemOnTrappableEnter final : public OnTrappableEnterTrap {
 public:
  static void Reflect(Engine::TypeBuilder<PlayParticleSystemOnTrappableEnter>& t);

 protected:
  void TrapTrappable(IA::ITrappable* trapped) override;

 private:
  Engine::Ref<Engine::ParticleSystem> ps;  // authored
};

// Plays `soundName` as a 3D sound where its object stands.
class PlaySoundOnTrappableEnter final : public OnTrappableEnterTrap {
 public:
  static void Reflect(Engine::TypeBuilder<PlaySoundOnTrappableEnter>& t);
  void Inject(Engine::Resolver& resolver) override;

 protected:
  void TrapTrappable(IA::ITrappable* trapped) override;

 private:
  std::string soundName;                           // authored
  Audio::IAudioProvider* audioProvider = nullptr;  // injected
};

// Makes the rigid body `rb` kinematic.
class SetKinematicOnTrappableEnter final : public OnTrappableEnterTrap {
 public:
  static void Reflect(Engine::TypeBuilder<SetKinematicOnTrappableEnter>& t);

 protected:
  void TrapTrappable(IA::ITrappable* trapped) override;

 private:
  Engine::Ref<Engine::Rigidbody> rb;  // authored
};

}  // namespace Orvalis::Game::Interaction::Weapons
