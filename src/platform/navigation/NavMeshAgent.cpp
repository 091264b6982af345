/*
 * Holds an agent's settings and path state, while the navigation system it is registered with does
 * the simulating. Enabling registers the agent, and disabling or destroying it unregisters it.
 * Setters validate a value, store it and, where the crowd keeps its own copy, raise paramsVersion
 * so that the copy counts as stale. Movement calls are forwarded to the system, and the getters
 * choose between link, final-approach and crowd state. Without a system, calls do nothing or
 * return a neutral answer.
 */
#include "platform/navigation/NavMeshAgent.h"

#include <DetourCrowd.h>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/navigation/FieldChecks.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/reflection/Reflection.h"

namespace Engine {

using NavChecks::Rule;

namespace {
glm::vec3 ToVec(const float* p) { return glm::vec3(p[0], p[1], p[2]); }
}  // namespace

NavMeshAgent::~NavMeshAgent() {
  // Covers an agent destroyed while still registered. A temporary that never registered, like the
  // one in Awake, has a null system and skips this.
  if (system) system->Unregister(*this);
}

void NavMeshAgent::Awake() {
  // A default-constructed agent supplies the fallbacks, so they always match the initialisers in
  // the header. An authored speed of -2, for example, is reported and becomes 3.5.
  const NavMeshAgent defaults;
  speed = NavChecks::Checked(Name(), "speed", speed, Rule::NonNegative, defaults.speed);
  angularSpeed = NavChecks::Checked(Name(), "angularSpeed", angularSpeed, Rule::NonNegative, defaults.angularSpeed);
  acceleration = NavChecks::Checked(Name(), "acceleration", acceleration, Rule::NonNegative, defaults.acceleration);
  stoppingDistance =
      NavChecks::Checked(Name(), "stoppingDistance", stoppingDistance, Rule::NonNegative, defaults.stoppingDistance);
  // Radius and height must be above zero, whereas a speed or acceleration of 0 is accepted.
  radius = NavChecks::Checked(Name(), "radius", radius, Rule::Positive, defaults.radius);
  height = NavChecks::Checked(Name(), "height", height, Rule::Positive, defaults.height);
  baseOffset = NavChecks::Checked(Name(), "baseOffset", baseOffset, Rule::Finite, defaults.baseOffset);
  // Until a destination is requested, Destination() reports the place where the object woke.
  destination = transform().Position();
}

void NavMeshAgent::OnEnable() {
  if (NavigationSystem* current = NavigationSystem::Current()) current->Register(*this);
}

void NavMeshAgent::OnDisable() {
  if (system) system->Unregister(*this);
}

void NavMeshAgent::SetSpeed(float value) {
  // A refused value returns before the version is raised, so the crowd copy is not marked stale
  // for nothing.
  if (!NavChecks::Accept(Name(), "speed", value, Rule::NonNegative, speed)) return;
  speed = value;
  ++paramsVersion;
}

void NavMeshAgent::SetAngularSpeed(float value) {
  // paramsVersion stays as it is because Detour's crowd parameters have no turning speed. The same
  // holds for the stopping distance below.
  if (NavChecks::Accept(Name(), "angularSpeed", value, Rule::NonNegative, angularSpeed)) angularSpeed = value;
}

void NavMeshAgent::SetAcceleration(float value) {
  if (!NavChecks::Accept(Name(), "acceleration", value, Rule::NonNegative, acceleration)) return;
  acceleration = value;
  ++paramsVersion;
}

void NavMeshAgent::SetStoppingDistance(float value) {
  if (NavChecks::Accept(Name(), "stoppingDistance", value, Rule::NonNegative, stoppingDistance)) stoppingDistance = value;
}

void NavMeshAgent::SetRadius(float value) {
  if (!NavChecks::Accept(Name(), "radius", value, Rule::Positive, radius)) return;
  radius = value;
  ++paramsVersion;
}

void NavMeshAgent::SetHeight(float value) {
  if (!NavChecks::Accept(Name(), "height", value, Rule::Positive, height)) return;
  height = value;
  ++paramsVersion;
}

void NavMeshAgent::SetBaseOffset(float value) {
  if (!NavChecks::Accept(Name(), "baseOffset", value, Rule::Finite, baseOffset)) return;
  baseOffset = value;
  // The offset affects only where the Transform sits relative to the simulated point, so it is
  // applied at once, and only while the agent drives the Transform.
  if (system && updatePosition) system->SyncTransform(*this);
}

void NavMeshAgent::SetAreaMask(int value) {
  areaMask = value;
  ++paramsVersion;
  // The current path may cross areas the agent may no longer use.
  if (hasPath) pathPending = true;
}

void NavMeshAgent::SetObstacleAvoidance(ObstacleAvoidanceType value) {
  obstacleAvoidanceType = value;
  ++paramsVersion;
}

void NavMeshAgent::SetUpdatePosition(bool value) {
  // Setting true again must not resync, as that would overwrite a Transform that other code has
  // moved in the meantime.
  if (value == updatePosition) return;
  updatePosition = value;
  // Switched back on: the Transform joins the simulated position.
  if (value && system) system->SyncTransform(*this);
}

void NavMeshAgent::SetIsStopped(bool value) { isStopped = value; }

bool NavMeshAgent::SetDestination(glm::vec3 target) {
  // Only registration is tested here; the system decides whether the agent can take the target.
  if (!system) {
    Debug::LogError(fmt::format(
        "{}: \"SetDestination\" can only be called on an active agent that has been placed on a NavMesh.", Name()));
    return false;
  }
  return system->SetDestination(*this, target);
}

void NavMeshAgent::ResetPath() {
  if (system) system->ResetPath(*this);
}

float NavMeshAgent::RemainingDistance() const { return system ? system->RemainingDistance(*this) : 0.0f; }

// The order of the tests matters: a link overrides everything, then the corners of the final
// approach, then the crowd's next corner. With a path but no corners the target itself is
// returned, and without a path the agent's own position.
glm::vec3 NavMeshAgent::SteeringTarget() const {
  if (onLink) return linkData.endPos;
  const dtCrowdAgent* ca = system ? system->CrowdAgent(*this) : nullptr;
  if (approaching && approachCount > 0) return approachCorners[0];
  // cornerVerts is a flat x, y, z array, so its first three floats are the nearest corner; with
  // ncorners at 0 they would be stale.
  if (ca && hasPath && ca->ncorners > 0) return ToVec(ca->cornerVerts);
  if (hasPath) return targetPos;
  return NextPosition();
}

glm::vec3 NavMeshAgent::Velocity() const {
  // The system, not the crowd, walks the last stretch, so the crowd's velocity does not describe
  // the motion then. On a link the result is zero, even while the agent is being carried across.
  if (approaching) return approachVelocity;
  const dtCrowdAgent* ca = system ? system->CrowdAgent(*this) : nullptr;
  return ca && !onLink ? ToVec(ca->vel) : glm::vec3(0.0f);
}

void NavMeshAgent::SetVelocity(glm::vec3 value) {
  if (system) system->SetVelocity(*this, value);
}

glm::vec3 NavMeshAgent::DesiredVelocity() const {
  if (approaching) return approachVelocity;
  const dtCrowdAgent* ca = system ? system->CrowdAgent(*this) : nullptr;
  // nvel is the velocity the crowd wants after avoidance, before the acceleration limit that
  // shapes vel. It can therefore differ from Velocity() while the agent speeds up or turns.
  return ca && !onLink ? ToVec(ca->nvel) : glm::vec3(0.0f);
}

glm::vec3 NavMeshAgent::NextPosition() const {
  const dtCrowdAgent* ca = system ? system->CrowdAgent(*this) : nullptr;
  // The crowd works with points on the mesh, so baseOffset is added to reach the object's height:
  // a mesh height of 1.0 with an offset of 0.5 gives y = 1.5. Without a crowd agent the Transform
  // is the only position known.
  return ca ? ToVec(ca->npos) + glm::vec3(0.0f, baseOffset, 0.0f) : transform().Position();
}

void NavMeshAgent::SetNextPosition(glm::vec3 position) {
  if (system) system->SetNextPosition(*this, position);
}

// NextPosition includes baseOffset, so the position passed on includes it too; SetNextPosition has
// to expect that.
void NavMeshAgent::Move(glm::vec3 offset) { SetNextPosition(NextPosition() + offset); }

bool NavMeshAgent::Warp(glm::vec3 position) { return system && system->Warp(*this, position); }

bool NavMeshAgent::CalculatePath(glm::vec3 target, NavMeshPath& result) const {
  if (!system) {
    result.ClearCorners();
    return false;
  }
  return system->CalculatePath(*this, target, result);
}

void NavMeshAgent::CompleteOffMeshLink() {
  if (system) system->CompleteOffMeshLink(*this);
}


// The strings are the names level data uses, so renaming one stops existing data from matching.
// State such as isStopped or the path is left out and starts from its initialiser.
void NavMeshAgent::Reflect(TypeBuilder<NavMeshAgent>& t) {
  t.Field("speed", &NavMeshAgent::speed)
      .Field("angularSpeed", &NavMeshAgent::angularSpeed)
      .Field("acceleration", &NavMeshAgent::acceleration)
      .Field("stoppingDistance", &NavMeshAgent::stoppingDistance)
      .Field("autoBraking", &NavMeshAgent::autoBraking)
      .Field("radius", &NavMeshAgent::radius)
      .Field("height", &NavMeshAgent::height)
      .Field("baseOffset", &NavMeshAgent::baseOffset)
      .Field("areaMask", &NavMeshAgent::areaMask)
      .Field("autoTraverseOffMeshLink", &NavMeshAgent::autoTraverseOffMeshLink)
      .Field("autoRepath", &NavMeshAgent::autoRepath)
      .Field("obstacleAvoidanceType", &NavMeshAgent::obstacleAvoidanceType)
      .Field("updatePosition", &NavMeshAgent::updatePosition)
      .Field("updateRotation", &NavMeshAgent::updateRotation);
}

BRASK_REGISTER_COMPONENT(NavMeshAgent);
BRASK_REGISTER_ENUM(ObstacleAvoidanceType,
                    {{"NoObstacleAvoidance", ObstacleAvoidanceType::NoObstacleAvoidance},
                     {"LowQualityObstacleAvoidance", ObstacleAvoidanceType::LowQualityObstacleAvoidance},
                     {"MedQualityObstacleAvoidance", ObstacleAvoidanceType::MedQualityObstacleAvoidance},
                     {"GoodQualityObstacleAvoidance", ObstacleAvoidanceType::GoodQualityObstacleAvoidance},
                     {"HighQualityObstacleAvoidance", ObstacleAvoidanceType::HighQualityObstacleAvoidance}});

}  // namespace Engine
