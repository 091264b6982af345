#pragma once
// Walks the enemy over the navigation mesh with its agent. The pace (walk, run, slow or fast
// crouch, climb) picks the agent's speed; while walking the enemy turns toward the agent's next
// corner at the agent's angular speed, and arrival within minDistanceToReachTarget (along the path
// and in a straight line) is raised on every frame it holds. Direct moves place the enemy at a
// transform instantly or by a tween; a smooth move at a walk speed of 0 or less is instant. At the
// start of the level the four speeds come from the enemy's stats for the difficulty.
#include <glm/gtc/quaternion.hpp>

#include "ai/movement/IEnemyWalker.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace Engine {
template <class T>
class TypeBuilder;
class Collider;
class NavMeshAgent;
}  // namespace Engine
namespace Orvalis::Game {
class IGameRestarter;
}

namespace Orvalis::Game::IA {

class IEnemyStats;

class EnemyWalkerNavigation final : public Engine::Component, public IEnemyWalker {
 public:
  static void Reflect(Engine::TypeBuilder<EnemyWalkerNavigation>& t);

  glm::vec3 Destination() const override;
  glm::vec3 Position() const override;
  float Speed() const override;
  void SetSpeed(float value);
  float WalkSpeed() const override { return walkSpeed; }
  void SetWalkSpeed(float value) override { walkSpeed = value; }
  float RunSpeed() const override { return runSpeed; }
  void SetRunSpeed(float value) override { runSpeed = value; }
  float CrouchSlowSpeed() const override { return crouchSlowSpeed; }
  void SetCrouchSlowSpeed(float value) override { crouchSlowSpeed = value; }
  float CrouchFastSpeed() const override { return crouchFastSpeed; }
  void SetCrouchFastSpeed(float value) override { crouchFastSpeed = value; }
  float RemainingDistanceToDestination() const override;
  bool IsRunning() const override { return run; }
  bool Walking() const { return walking; }
  IEnemyStats* Stats() const { return stats; }

  Engine::Task<> MoveToTransform(Engine::Transform& target, Location location) override;
  void MoveToTransformInstant(Engine::Transform& target) override;
  Engine::Task<> MoveToTransformSmooth(Engine::Transform& target) override;
  Engine::Task<> MoveToTransformSmooth(Engine::Transform& target, float seconds) override;
  Engine::Task<> MoveToPosition(glm::vec3 position) override;
  void MoveToPositionInstant(glm::vec3 position) override;

  void BeginAbility() override { BeginAbility(false); }
  void BeginAbility(bool running) override;
  void StopAbility() override;
  void OnStartCrouching() override;
  void OnStopCrouching() override;
  void OnStartClimbing() override;
  void OnStopClimbing() override;
  void OnDie() override;
  void OnResurrect() override;
  void SetDestination(const Engine::NavMeshPath& path, glm::vec3 position) override;
  // Only the agent's destination.
  void SetDestination(glm::vec3 position);

  Engine::NavMeshAgent* Agent() const { return agent.Get(); }
  void SetAgent(Engine::NavMeshAgent* value);
  // Takes the stats' speeds, as the start of the level does.
  void TakeSpeedsFromStats();

  void Inject(Engine::Resolver& resolver) override;
  void Inject(IGameRestarter* restarter) { gameRestarter = restarter; }

 protected:
  void Start() override;
  void Update() override;

 private:
  bool AgentUsable() const;
  void Turn(Engine::NavMeshAgent& navAgent, float dt);
  // Places the object at `position` / `rotation` with the agent following.
  void Place(glm::vec3 position, glm::quat rotation);

  // Authored fields.
  Engine::Ref<Engine::Collider> capsuleCollider;
  Engine::Ref<Engine::NavMeshAgent> agent;
  float minDistanceToReachTarget = 0.6f;
  float runSpeed = 3.5f;
  float walkSpeed = 1.0f;
  float crouchSlowSpeed = 0.7f;
  float crouchFastSpeed = 0.7f;

  bool walking = false;
  bool crouching = false;
  bool run = false;
  IEnemyStats* stats = nullptr;

  Engine::Subscription startLevelSubscription;
  IGameRestarter* gameRestarter = nullptr;  // injected
};

}  // namespace Orvalis::Game::IA
