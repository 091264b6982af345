#pragma once
// An enemy's events drive animator states, dropped objects and particle effects. Cross-fades go
// to a state drawn from `animationNames` over a fifth of its length; an empty list is reported
// and fades nothing. A missing event source leaves its component inactive; every subscription ends
// with its component.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "responses/OnInteract.h"

namespace Engine {
class AnimationClip;
class Animator;
class ParticleSystem;
class Resolver;
class Rigidbody;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace Engine
namespace Orvalis::Game::Player {
class IPlayer;
}
namespace Orvalis::Game::Interaction::Weapons {
class EnemyWeapon;
}

namespace Orvalis::Game::IA {

class EnemyAnimatorAbility;
class EnemyTemporarilyDisabler;
class IEnemyAnimator;

// Cross-fades `animator` to a state drawn from `names`.
void CrossFadeToRandom(Engine::Component& self, Engine::Animator* animator, const std::vector<std::string>& names);

// The enemy stopping to interact (a door) cross-fades its animator.
class PlayAnimationOnInteract final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<PlayAnimationOnInteract>& t);

 protected:
  void Start() override;

 private:
  std::vector<std::string> animationNames;
  IEnemyAnimator* enemyAnimator = nullptr;
  Engine::Subscription onStop;
};

// The enemy stopping when it sees the player cross-fades the first animator of its object or a
// parent.
class PlayAnimationOnSeePlayer final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<PlayAnimationOnSeePlayer>& t);

 protected:
  void Start() override;

 private:
  std::vector<std::string> animationNames;
  IEnemyAnimator* enemyAnimation = nullptr;
  Engine::Animator* animator = nullptr;
  Engine::Subscription onStop;
};

// The enemy stopping its walk cross-fades the first animator of its object or a parent.
class PlayAnimationOnStopWalking final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<PlayAnimationOnStopWalking>& t);

 protected:
  void Start() override;

 private:
  std::vector<std::string> animationNames;
  IEnemyAnimator* enemyAnimation = nullptr;
  Engine::Animator* animator = nullptr;
  Engine::Subscription onStop;
};

// Each shot of `enemyWeapon` cross-fades the enemy's animator.
class PlayAnimationOnShoot final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<PlayAnimationOnShoot>& t);

 protected:
  void Start() override;

 private:
  Engine::Ref<Interaction::Weapons::EnemyWeapon> enemyWeapon;
  std::vector<std::string> animationNames;
  IEnemyAnimator* enemyAnimator = nullptr;
  Engine::Subscription onShoot;
};

// The chase's end stops the enemy where its agent stands and plays `animationClips`, walking on
// afterwards with `walkAfter`.
class PlayAnimationOnStopFollowingPlayer final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<PlayAnimationOnStopFollowingPlayer>& t);

 protected:
  void Start() override;

 private:
  std::vector<std::shared_ptr<Engine::AnimationClip>> animationClips;
  bool walkAfter = true;
  IEnemyAnimator* animator = nullptr;
  Engine::Subscription onStop;
};

// A noise (not an alarm) heard within `distanceToDoAnimation` of the component plays `clips`.
class EnemyDoAnimationOnHearNoise final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<EnemyDoAnimationOnHearNoise>& t);
  void SetClips(std::vector<std::shared_ptr<Engine::AnimationClip>> value) { clips = std::move(value); }

 protected:
  void Start() override;

 private:
  std::vector<std::shared_ptr<Engine::AnimationClip>> clips;
  float distanceToDoAnimation = 1.0f;
  IEnemyAnimator* animator = nullptr;
  Engine::Subscription onNoise;
};

// A noise heard within `distanceToDoAnimation` of the component lets `objectToDrop` fall: its body
// stops being kinematic and it leaves its parent where it is. Inactive objects never fall.
class EnemyDropObjectOnHearNoise final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<EnemyDropObjectOnHearNoise>& t);
  void SetObjectToDrop(Engine::GameObject* object, Engine::Rigidbody* body);

 protected:
  void Start() override;

 private:
  Engine::Ref<Engine::GameObject> objectToDrop;
  Engine::Ref<Engine::Rigidbody> objectToDropRigibody;
  float distanceToDoAnimation = 1.0f;
  Engine::Subscription onNoise;
};

// An interaction cross-fades `animator` (the first of its object or a parent when unset) to
// `animName` and completes at once.
class PlayAnimatorOnInteract final : public Interaction::OnInteract {
 public:
  static void Reflect(Engine::TypeBuilder<PlayAnimatorOnInteract>& t);
  Engine::Task<> DoOnInteract(Engine::CancellationToken token) override;

 protected:
  void Start() override;

 private:
  std::string animName;
  Engine::Ref<Engine::Animator> animator;
};

// A stun of the player less than 1.5 m from `killTransform` restarts `ps`.
class PlayParticleSystemOnStunPlayer final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<PlayParticleSystemOnStunPlayer>& t);
  void Inject(Engine::Resolver& resolver) override;

 protected:
  void Start() override;

 private:
  Engine::Ref<Engine::ParticleSystem> ps;
  Engine::Ref<Engine::Transform> killTransform;
  Player::IPlayer* player = nullptr;  // injected
  Engine::Subscription onStun;
};

// Each try to catch the player restarts `ps`.
class PlayParticleSystemOnTryCatchPlayer final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<PlayParticleSystemOnTryCatchPlayer>& t);

 protected:
  void Start() override;

 private:
  Engine::Ref<EnemyAnimatorAbility> animator;
  Engine::Ref<Engine::ParticleSystem> ps;
  Engine::Subscription onTry;
};

// `ps` plays while the enemy is temporarily disabled.
class PlayParticleSystemWhileTemporarilyDisable final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<PlayParticleSystemWhileTemporarilyDisable>& t);
  void Set(EnemyTemporarilyDisabler* source, Engine::ParticleSystem* system);

 protected:
  void Start() override;

 private:
  Engine::Ref<EnemyTemporarilyDisabler> disabler;
  Engine::Ref<Engine::ParticleSystem> ps;
  Engine::Subscription onDisabled;
};

}  // namespace Orvalis::Game::IA
