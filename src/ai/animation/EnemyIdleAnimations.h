#pragma once
// Idle poses: a random idle variant each time the enemy reaches a walking destination (an integer
// from 0 to animationsCount, exclusive, written damped to a float parameter); a fixed or scripted
// value of one float parameter; and a trigger that stops in place an entering enemy unless it is
// following the player.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace Engine {
class Animator;
class Collider;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Orvalis::Game::IA {

class EnemyWalkerNavigation;

class EnemyIdleWithRandomAnimatorParameter final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<EnemyIdleWithRandomAnimatorParameter>& t);
  void Set(std::string parameter, int count, Engine::Animator* a, EnemyWalkerNavigation* walker) {
    parameterName = std::move(parameter);
    animationsCount = count;
    animator = a;
    enemyWalker = walker;
  }

 protected:
  void Start() override;

 private:
  void OnDestinationReached();

  std::string parameterName;
  int animationsCount = 0;
  Engine::Ref<Engine::Animator> animator;
  Engine::Ref<EnemyWalkerNavigation> enemyWalker;
  Engine::Subscription reached;
};

class SetAnimatorFloatParameter final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<SetAnimatorFloatParameter>& t);
  // For the level data to bind.
  void SetFloat(float value);

 protected:
  void Start() override { SetFloat(parameterValue); }

 private:
  Engine::Ref<Engine::Animator> animator;
  std::string parameterName;
  float parameterValue = 0.0f;
};

class EnemyIdleOnTriggerEnter final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<EnemyIdleOnTriggerEnter>&) {}

 protected:
  void OnTriggerEnter(Engine::Collider& other) override;
};

}  // namespace Orvalis::Game::IA
