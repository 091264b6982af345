#pragma once
// The enemy's walker over the navigation mesh: its four speeds, the pace it walks at, arrival at
// its destination (raised on every frame while it stays within reach) and direct moves.
#include <glm/vec3.hpp>

#include "ai/controller/IAbility.h"
#include "core/services/Location.h"
#include "platform/async/Task.h"
#include "platform/core/Event.h"

namespace Engine {
class Transform;
class NavMeshPath;
}  // namespace Engine

namespace Orvalis::Game::IA {

class IEnemyWalker : public virtual IAbility {
 public:
  Engine::Event<> OnWalkingDestinationReached;
  Engine::Event<float> OnWalkSpeedUpdated;

  virtual glm::vec3 Destination() const = 0;
  virtual glm::vec3 Position() const = 0;
  virtual float Speed() const = 0;
  // Writing a speed stores it; the agent takes it at the next change of pace.
  virtual float WalkSpeed() const = 0;
  virtual void SetWalkSpeed(float value) = 0;
  virtual float RunSpeed() const = 0;
  virtual void SetRunSpeed(float value) = 0;
  virtual float CrouchSlowSpeed() const = 0;
  virtual void SetCrouchSlowSpeed(float value) = 0;
  virtual float CrouchFastSpeed() const = 0;
  virtual void SetCrouchFastSpeed(float value) = 0;
  virtual float RemainingDistanceToDestination() const = 0;
  virtual bool IsRunning() const = 0;
  // Instantly from more than 2 m away, else smoothly; then the location changer takes `location`.
  virtual Engine::Task<> MoveToTransform(Engine::Transform& transform, Location location) = 0;
  virtual void MoveToTransformInstant(Engine::Transform& transform) = 0;
  virtual Engine::Task<> MoveToTransformSmooth(Engine::Transform& transform) = 0;
  virtual Engine::Task<> MoveToTransformSmooth(Engine::Transform& transform, float seconds) = 0;
  virtual Engine::Task<> MoveToPosition(glm::vec3 position) = 0;
  virtual void MoveToPositionInstant(glm::vec3 position) = 0;
  // Walks (not running) as BeginAbility() does, or runs.
  virtual void BeginAbility(bool run) = 0;
  using IAbility::BeginAbility;
  virtual void OnStartCrouching() = 0;
  virtual void OnStopCrouching() = 0;
  virtual void OnStartClimbing() = 0;
  virtual void OnStopClimbing() = 0;
  virtual void OnDie() = 0;
  virtual void OnResurrect() = 0;
  virtual void SetDestination(const Engine::NavMeshPath& path, glm::vec3 position) = 0;
};

}  // namespace Orvalis::Game::IA
