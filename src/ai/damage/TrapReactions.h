#pragma once
// What an enemy does when it falls into one of the player's traps; each reaction keeps a second
// trap out while its first runs. Trap times are drawn from minTrapTime to maxTrapTime (both ends
// possible). A reaction whose clip list is empty says so on the log and goes on without a clip.
#include <memory>
#include <string>
#include <vector>

#include "ai/damage/ITrappable.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Engine {
class AnimationClip;
class Resolver;
template <class T>
class TypeBuilder;
}  // namespace Engine
namespace Orvalis::Game::Audio {
class IAudioProvider;
}
namespace Orvalis::Game::Environment {
class IElectrocutable;
}

namespace Orvalis::Game::IA {

class EnemyHitter;
class IEnemyAnimator;
class RagDollAbility;

using ClipList = std::vector<std::shared_ptr<Engine::AnimationClip>>;

// Lies down in its fall state and gets up with a recovery clip drawn at random (its index goes to
// the float parameter randomVar). OnBeTrapped comes before the enemy goes down.
class Trappable final : public Engine::Component, public ITrappable {
 public:
  static void Reflect(Engine::TypeBuilder<Trappable>& t);
  Engine::Task<> FallIntoTrap(glm::vec3 trapPosition) override;
  // Bound by the level data to the fall animation.
  void PlayFallSound();
  void Inject(Engine::Resolver& resolver) override;
  void Set(EnemyHitter* hitter, std::string fallState, ClipList recoverClips, std::string random, float minTime,
           float maxTime);

 protected:
  void Start() override;

 private:
  std::string fallIntoTrapAnimatorStateName;
  ClipList recoverFromTrapClips;
  std::string randomVar;
  float minTrapTime = 20.0f;
  float maxTrapTime = 35.0f;
  std::string soundName;
  Engine::Ref<EnemyHitter> enemyHitter;
  Audio::IAudioProvider* audioProvider = nullptr;  // injected
  bool trapped = false;
  IEnemyAnimator* animator = nullptr;
};

// Falls as a ragdoll pushed by the trap's blast; OnBeTrapped right after the push. A dead enemy
// is left alone.
class TrappableRagdoll final : public Engine::Component, public ITrappable {
 public:
  static void Reflect(Engine::TypeBuilder<TrappableRagdoll>& t);
  Engine::Task<> FallIntoTrap(glm::vec3 trapPosition) override;
  void Set(EnemyHitter* hitter, float minTime, float maxTime) {
    enemyHitter = hitter;
    minTrapTime = minTime;
    maxTrapTime = maxTime;
  }
  bool Trapped() const { return trapped; }

 protected:
  void Start() override;

 private:
  Engine::Task<> TrapStep(float time);

  float minTrapTime = 20.0f;
  float maxTrapTime = 35.0f;
  Engine::Ref<EnemyHitter> enemyHitter;
  RagDollAbility* ragdoll = nullptr;
  bool trapped = false;
};

// Electrocuted for the trap's time; OnBeTrapped once the shock has ended.
class TrappableElectrocute final : public Engine::Component, public ITrappable {
 public:
  static void Reflect(Engine::TypeBuilder<TrappableElectrocute>& t);
  Engine::Task<> FallIntoTrap(glm::vec3 trapPosition) override;

 protected:
  void Start() override;

 private:
  float minTrapTime = 20.0f;
  float maxTrapTime = 35.0f;
  Environment::IElectrocutable* electrocutable = nullptr;
};

// Stops where it stands and plays one of its clips; never raises OnBeTrapped.
class TrappableAnimReaction final : public Engine::Component, public ITrappable {
 public:
  static void Reflect(Engine::TypeBuilder<TrappableAnimReaction>& t);
  Engine::Task<> FallIntoTrap(glm::vec3 trapPosition) override;

 private:
  ClipList clips;
  bool doingAnim = false;
};

// Traps do nothing to this enemy.
class TrappableIgnore final : public Engine::Component, public ITrappable {
 public:
  static void Reflect(Engine::TypeBuilder<TrappableIgnore>&) {}
  Engine::Task<> FallIntoTrap(glm::vec3) override { return Engine::Task<>::CompletedTask(); }
};

}  // namespace Orvalis::Game::IA
