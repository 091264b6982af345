#pragma once
// Moves its object over the navigation mesh toward a destination, steering around other agents.
//
// SetDestination queues a path request; the navigation system plans it in its next update
// (PathPending() is true until then) and then moves the agent on scaled game time. The agent
// eases in and halts once it is within stoppingDistance of the end of its path (with autoBraking
// it also decelerates beforehand), keeping the path. On reaching an off-mesh link it stops there
// with IsOnOffMeshLink() true: the caller crosses the link itself (a climb animation, say) and
// calls CompleteOffMeshLink(), unless autoTraverseOffMeshLink has the agent cross on its own.
// With updatePosition or updateRotation off the agent simulates but leaves the Transform alone.
// An agent away from the mesh (IsOnNavMesh() false) does not move and refuses destinations.
#include <cstdint>
#include <vector>

#include <DetourNavMesh.h>
#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/navigation/NavMeshPath.h"
#include "platform/navigation/OffMeshLinkData.h"

namespace Engine {

template <class T>
class TypeBuilder;
class NavigationSystem;

enum class ObstacleAvoidanceType {
  NoObstacleAvoidance,
  LowQualityObstacleAvoidance,
  MedQualityObstacleAvoidance,
  GoodQualityObstacleAvoidance,
  HighQualityObstacleAvoidance,
};

class NavMeshAgent final : public Component {
 public:
  static void Reflect(TypeBuilder<NavMeshAgent>& t);

  ~NavMeshAgent() override;

  // Authored settings; the setters take effect on the next navigation update.
  float Speed() const { return speed; }
  void SetSpeed(float value);
  float AngularSpeed() const { return angularSpeed; }
  void SetAngularSpeed(float value);
  float Acceleration() const { return acceleration; }
  void SetAcceleration(float value);
  float StoppingDistance() const { return stoppingDistance; }
  void SetStoppingDistance(float value);
  bool AutoBraking() const { return autoBraking; }
  void SetAutoBraking(bool value) { autoBraking = value; }
  float Radius() const { return radius; }
  void SetRadius(float value);
  float Height() const { return height; }
  void SetHeight(float value);
  float BaseOffset() const { return baseOffset; }
  void SetBaseOffset(float value);
  int AreaMask() const { return areaMask; }
  void SetAreaMask(int value);
  bool AutoTraverseOffMeshLink() const { return autoTraverseOffMeshLink; }
  void SetAutoTraverseOffMeshLink(bool value) { autoTraverseOffMeshLink = value; }
  bool AutoRepath() const { return autoRepath; }
  void SetAutoRepath(bool value) { autoRepath = value; }
  ObstacleAvoidanceType ObstacleAvoidance() const { return obstacleAvoidanceType; }
  void SetObstacleAvoidance(ObstacleAvoidanceType value);

  // Run-time switches.
  bool UpdatePosition() const { return updatePosition; }
  void SetUpdatePosition(bool value);
  bool UpdateRotation() const { return updateRotation; }
  void SetUpdateRotation(bool value) { updateRotation = value; }
  bool IsStopped() const { return isStopped; }
  void SetIsStopped(bool value);

  // Path following.
  glm::vec3 Destination() const { return destination; }
  // Requests a path to `target`; false (and logged) when the agent is not on a navigation mesh.
  bool SetDestination(glm::vec3 target);
  void ResetPath();
  bool PathPending() const { return pathPending; }
  bool HasPath() const { return hasPath; }
  NavMeshPathStatus PathStatus() const { return pathStatus; }
  // The path as planned (its corners from where the agent stood).
  const NavMeshPath& Path() const { return path; }
  // Along the path to its end; infinity while a path is pending, 0 without one.
  float RemainingDistance() const;
  // The next corner the agent heads for.
  glm::vec3 SteeringTarget() const;
  glm::vec3 Velocity() const;
  void SetVelocity(glm::vec3 value);
  glm::vec3 DesiredVelocity() const;
  // The simulated position (the Transform's, base offset included, while updatePosition is on).
  glm::vec3 NextPosition() const;
  // Moves the simulated position toward `position`, kept on the mesh.
  void SetNextPosition(glm::vec3 position);
  // Moves by `offset` along the mesh, as a player-driven agent would.
  void Move(glm::vec3 offset);
  // Places the agent at the mesh point nearest `position` and clears its path; false when there is none.
  bool Warp(glm::vec3 position);
  // A path from the agent to `target` over its areas, without following it.
  bool CalculatePath(glm::vec3 target, NavMeshPath& result) const;

  bool IsOnNavMesh() const { return crowdIndex >= 0; }
  bool IsOnOffMeshLink() const { return onLink; }
  const OffMeshLinkData& CurrentOffMeshLinkData() const { return linkData; }
  // Puts the agent at the far end of the link it is on and carries on along the path.
  void CompleteOffMeshLink();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class NavigationSystem;
  template <class>
  friend class RegistrationList;

  // Authored fields: names and defaults as the level data sees them.
  float speed = 3.5f;
  float angularSpeed = 120.0f;
  float acceleration = 8.0f;
  float stoppingDistance = 0.0f;
  bool autoBraking = true;
  float radius = 0.5f;
  float height = 2.0f;
  float baseOffset = 0.0f;
  int areaMask = -1;
  bool autoTraverseOffMeshLink = false;
  bool autoRepath = true;
  ObstacleAvoidanceType obstacleAvoidanceType = ObstacleAvoidanceType::HighQualityObstacleAvoidance;

  bool updatePosition = true;
  bool updateRotation = true;
  bool isStopped = false;

  // One off-mesh link on the planned path, in travel order.
  struct LinkStep {
    dtPolyRef before = 0;  // the ground polygon the link leaves from
    dtPolyRef poly = 0;
    glm::vec3 start{0.0f}, end{0.0f};
    int linkId = 0;
    float tail = 0.0f;  // path length from the link's start to the end of the path
  };

  NavigationSystem* system = nullptr;
  int registrySlot = -1;  // in the system's list
  int crowdIndex = -1;
  bool crowded = false;  // among many neighbours: avoids coarsely (NavigationSystem)
  uint32_t paramsVersion = 1;   // bumped by setters: the crowd copy is stale
  uint32_t appliedVersion = 0;

  glm::vec3 destination{0.0f};
  bool hasDestination = false;
  bool pathPending = false;
  bool hasPath = false;
  bool arrived = false;
  NavMeshPathStatus pathStatus = NavMeshPathStatus::PathInvalid;
  NavMeshPath path;
  std::vector<LinkStep> steps;
  size_t step = 0;  // the link the agent walks toward; steps.size() on the last stretch
  dtPolyRef targetRef = 0;
  glm::vec3 targetPos{0.0f};
  float estimate = -1.0f;  // distance to the current stretch's end, from the crowd's corners; < 0 unknown

  // The last radius of a stretch, walked by the system rather than the crowd.
  static constexpr int MaxApproachCorners = 4;
  bool approaching = false;
  glm::vec3 approachCorners[MaxApproachCorners]{};
  int approachCount = 0;
  float approachSpeed = 0.0f;
  glm::vec3 approachVelocity{0.0f};

  bool onLink = false;
  float linkProgress = 0.0f;  // metres travelled along an auto-traversed link
  glm::vec3 linkFrom{0.0f};
  OffMeshLinkData linkData;

  glm::vec3 written{0.0f};  // where the agent last put its Transform
  glm::vec3 lastPlacementTry{0.0f};
  uint32_t placementVersion = 0;
};

}  // namespace Engine
