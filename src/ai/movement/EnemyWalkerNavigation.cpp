/*
 * Moves the enemy in two separate ways. For walking, the ability, crouch and climb calls turn the
 * pace into an agent speed, SetDestination gives the goal, and Update turns the body and raises
 * arrival. Update does nothing until BeginAbility has set walking, so a destination alone is not
 * enough. The direct moves instead stop the agent from driving the object, move the transform,
 * then warp the agent there and let it drive again.
 */
#include "ai/movement/EnemyWalkerNavigation.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "ai/controller/IEnemyProperties.h"
#include "ai/movement/ILocationChanger.h"
#include "core/scriptables/IEnemyStats.h"
#include "core/services/IGameRestarter.h"
#include "core/utils/extensions/DOTweenExtensions.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/di/Resolver.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/reflection/Reflection.h"
#include "platform/tween/TransformTweens.h"

namespace Orvalis::Game::IA {

namespace {
// Replaces the walking or running speed until OnStopClimbing.
constexpr float ClimbSpeed = 0.4f;
}

void EnemyWalkerNavigation::Inject(Engine::Resolver& resolver) { gameRestarter = resolver.TryResolve<IGameRestarter>(); }

void EnemyWalkerNavigation::Start() {
  // The handler captures this, so its subscription is held in a member. Without a restarter the
  // authored speeds stay in use.
  if (gameRestarter) startLevelSubscription = gameRestarter->OnStartLevel.Add([this] { TakeSpeedsFromStats(); });
}

void EnemyWalkerNavigation::TakeSpeedsFromStats() {
  auto* properties = GetComponent<IEnemyProperties>();
  IEnemyStats* current = properties ? properties->CurrentStats() : nullptr;
  // Without stats the present speeds are kept. New speeds reach the agent only at the next pace
  // change; an enemy already walking keeps its pace until then.
  if (!current) return;
  stats = current;
  runSpeed = current->RunSpeed();
  walkSpeed = current->Speed();
  crouchSlowSpeed = current->CrouchSlowSpeed();
  crouchFastSpeed = current->CrouchFastSpeed();
}

// Guards stopping and resuming the agent. SetSpeed needs only that the agent exists, so a disabled
// agent still takes the new speed.
bool EnemyWalkerNavigation::AgentUsable() const {
  const Engine::NavMeshAgent* a = agent.Get();
  return a && a->IsActiveAndEnabled();
}

glm::vec3 EnemyWalkerNavigation::Destination() const {
  const Engine::NavMeshAgent* a = agent.Get();
  // Without an agent the enemy counts as being at its destination, in line with a remaining
  // distance of 0.
  return a ? a->Destination() : Position();
}

glm::vec3 EnemyWalkerNavigation::Position() const { return transform().Position(); }

float EnemyWalkerNavigation::Speed() const {
  const Engine::NavMeshAgent* a = agent.Get();
  return a ? a->Speed() : 0.0f;
}

void EnemyWalkerNavigation::SetSpeed(float value) {
  Engine::NavMeshAgent* a = agent.Get();
  if (!a) return;
  a->SetSpeed(value);
  // Listeners get the speed read back from the agent, not the requested value.
  OnWalkSpeedUpdated.Raise(a->Speed());
}

float EnemyWalkerNavigation::RemainingDistanceToDestination() const {
  const Engine::NavMeshAgent* a = agent.Get();
  return a ? a->RemainingDistance() : 0.0f;
}

void EnemyWalkerNavigation::BeginAbility(bool running) {
  Engine::NavMeshAgent* a = agent.Get();
  if (!a) return;
  // The flags are set before SetSpeed raises its event, so listeners that read IsRunning see the
  // new pace.
  walking = true;
  run = running;
  if (AgentUsable()) a->SetIsStopped(false);
  // With the default speeds, running upright gives 3.5, and running while crouched gives 0.7.
  if (run && crouching) SetSpeed(crouchFastSpeed);
  else if (run) SetSpeed(runSpeed);
  else if (crouching) SetSpeed(crouchSlowSpeed);
  else SetSpeed(walkSpeed);
}

void EnemyWalkerNavigation::StopAbility() {
  walking = false;
  if (AgentUsable()) {
    agent->SetIsStopped(true);
    // Clearing the velocity keeps the agent from coasting on after the stop.
    agent->SetVelocity(glm::vec3(0.0f));
  }
  // The run and crouching flags survive a stop; BeginAbility sets run again and reads crouching to
  // choose the speed.
  SetSpeed(0.0f);
}

void EnemyWalkerNavigation::OnStartCrouching() {
  crouching = true;
  // An enemy standing still keeps its speed of 0 and gets the crouching speed at the next
  // BeginAbility.
  if (Speed() > 0.0f) SetSpeed(run ? crouchFastSpeed : crouchSlowSpeed);
}

void EnemyWalkerNavigation::OnStopCrouching() {
  crouching = false;
  // Tests walking rather than the speed, so standing up does not set a stopped enemy moving.
  if (walking) SetSpeed(run ? runSpeed : walkSpeed);
}

void EnemyWalkerNavigation::OnStartClimbing() {
  // The climb is not recorded in a flag, so a BeginAbility during it sets its own speed over this
  // one.
  if (Speed() > 0.0f) SetSpeed(ClimbSpeed);
}

void EnemyWalkerNavigation::OnStopClimbing() {
  if (walking) SetSpeed(run ? runSpeed : walkSpeed);
}

void EnemyWalkerNavigation::OnDie() {
  if (auto* collider = capsuleCollider.Get()) collider->SetEnabled(false);
}

void EnemyWalkerNavigation::OnResurrect() {
  // OnDie leaves the agent as it is, but it is enabled here in case it was switched off elsewhere.
  if (auto* a = agent.Get()) a->SetEnabled(true);
  if (auto* collider = capsuleCollider.Get()) collider->SetEnabled(true);
}

void EnemyWalkerNavigation::Update() {
  if (!walking) return;
  Engine::NavMeshAgent* a = agent.Get();
  // An agent that is disabled or off the mesh has no usable path, so neither turning nor arrival
  // is handled.
  if (!a || !a->IsActiveAndEnabled() || !a->IsOnNavMesh()) return;
  // On an off-mesh link the body keeps its heading, but arrival is still checked.
  if (!a->IsOnOffMeshLink()) Turn(*a, Engine::Time::DeltaTime());
  // Both distances must be short. With a reach of 0.6, a goal 0.4 away behind a wall with 5 of
  // path left fails the first test; a remaining distance of 0 with the goal 3 away fails the
  // second.
  const float reach = minDistanceToReachTarget;
  if (a->RemainingDistance() <= reach && glm::distance(Position(), a->Destination()) < reach)
    OnWalkingDestinationReached.Raise();
}

void EnemyWalkerNavigation::Turn(Engine::NavMeshAgent& navAgent, float dt) {
  const glm::vec3 target = navAgent.SteeringTarget();
  const glm::vec3 direction = target - Position();
  // Standing on the corner leaves no direction to normalize, so the rotation is kept.
  if (glm::dot(direction, direction) < 1e-12f) return;
  const glm::quat look = glm::quatLookAtLH(glm::normalize(direction), glm::vec3(0.0f, 1.0f, 0.0f));
  const glm::quat current = transform().Rotation();
  // Only the turn about the vertical axis: the goal keeps the current x and z components.
  glm::quat goal(look.w, current.x, look.y, current.z);
  // A quaternion and its negative are the same rotation; flipping the sign makes the blend take
  // the shorter way.
  if (glm::dot(current, goal) < 0.0f) goal = -goal;
  // The angular speed acts as a fraction of the remaining turn per second, so the turn eases out.
  // A speed of 5 over 0.02 s covers a tenth of it; the cap at 1 prevents overshooting.
  const float t = std::min(1.0f, navAgent.AngularSpeed() * dt);
  const glm::quat blended = current * (1.0f - t) + goal * t;
  // A blend close to zero cannot be normalized, so this frame's turn is skipped.
  if (glm::dot(blended, blended) < 1e-12f) return;
  transform().SetRotation(glm::normalize(blended));
}

void EnemyWalkerNavigation::SetDestination(const Engine::NavMeshPath& path, glm::vec3 position) {
  Engine::NavMeshAgent* a = agent.Get();
  // When the agent cannot take a path, its earlier destination is left untouched and only a log
  // line is written.
  if (!a || !a->IsActiveAndEnabled() || !a->IsOnNavMesh()) {
    Engine::Debug::Log("MAL: no se ha podido asignar el path");
    return;
  }
  // The agent plans its own path; heading for the calculated path's end keeps the nearest mesh
  // point the calculator fell back to.
  const auto& corners = path.Corners();
  a->SetDestination(corners.empty() ? position : corners.back());
}

void EnemyWalkerNavigation::SetDestination(glm::vec3 position) {
  if (auto* a = agent.Get()) a->SetDestination(position);
}

void EnemyWalkerNavigation::Place(glm::vec3 position, glm::quat rotation) {
  Engine::NavMeshAgent* a = agent.Get();
  // Detached first, so the agent does not write its own position while the object is moved.
  if (a) a->SetUpdatePosition(false);
  transform().SetPositionAndRotation(position, rotation);
  if (!a) return;
  // Warped before it drives the object again, or it would pull the object back to where it was.
  a->Warp(position);
  a->SetUpdatePosition(true);
}

Engine::Task<> EnemyWalkerNavigation::MoveToTransform(Engine::Transform& target, Location location) {
  // Beyond 2 units the enemy jumps; nearer, it glides at walk speed, so 1.5 units at speed 1 take
  // 1.5 s. The location is set only once the move is over.
  if (glm::distance(Position(), target.Position()) > 2.0f) {
    MoveToTransformInstant(target);
  } else {
    co_await MoveToTransformSmooth(target);
    if (IsDestroyed()) co_return;
  }
  if (auto* changer = GetComponent<ILocationChanger>()) changer->SetLocation(location);
}

void EnemyWalkerNavigation::MoveToTransformInstant(Engine::Transform& target) {
  Place(target.Position(), target.Rotation());
}

Engine::Task<> EnemyWalkerNavigation::MoveToTransformSmooth(Engine::Transform& target) {
  // A walk speed of 0 would make the move last forever.
  if (walkSpeed <= 0.0f) return MoveToTransformSmooth(target, 0.0f);
  return MoveToTransformSmooth(target, glm::distance(Position(), target.Position()) / walkSpeed);
}

Engine::Task<> EnemyWalkerNavigation::MoveToTransformSmooth(Engine::Transform& target, float seconds) {
  Engine::NavMeshAgent* a = agent.Get();
  // If the target is the agent's own transform, there is nowhere to move.
  if (a && &a->transform() == &target) co_return;
  // Also catches an infinite or NaN duration, which would give the tween no valid end.
  if (!std::isfinite(seconds) || seconds <= 0.0f) {
    MoveToTransformInstant(target);
    co_return;
  }
  if (a) a->SetUpdatePosition(false);
  Engine::TweenHandle move = Engine::DOMove(transform(), target.Position(), seconds)->Handle();
  Engine::TweenHandle turn = Engine::DOLocalRotate(transform(), target.LocalEulerAngles(), seconds);
  Engine::Task<> moving = Utils::Extensions::DOTweenExtensions::DOAsync(move);
  Engine::Task<> turning = Utils::Extensions::DOTweenExtensions::DOAsync(turn);
  // Both tweens are already running, so awaiting them in turn takes the time of one, not the sum.
  co_await moving;
  co_await turning;
  if (IsDestroyed()) co_return;
  // The agent is fetched again because it may have been replaced or destroyed during the tween. It
  // is warped to where the object ended before it drives it again.
  if (auto* after = agent.Get()) {
    after->Warp(Position());
    after->SetUpdatePosition(true);
  }
}

Engine::Task<> EnemyWalkerNavigation::MoveToPosition(glm::vec3 position) {
  // A walk speed of 0 or less gives a zero duration instead of a division by zero.
  const float seconds = walkSpeed > 0.0f ? glm::distance(Position(), position) / walkSpeed : 0.0f;
  // The agent may sit on another object, and then that object is the one moved.
  Engine::Transform& moved = agent.Get() ? agent->transform() : transform();
  Engine::TweenHandle move = Engine::DOMove(moved, position, seconds)->Handle();
  co_await Utils::Extensions::DOTweenExtensions::DOAsync(move);
}

void EnemyWalkerNavigation::MoveToPositionInstant(glm::vec3 position) {
  Engine::Transform& moved = agent.Get() ? agent->transform() : transform();
  Engine::DOMove(moved, position, 0.0f);
}

void EnemyWalkerNavigation::Reflect(Engine::TypeBuilder<EnemyWalkerNavigation>& t) {
  t.Field("capsuleCollider", &EnemyWalkerNavigation::capsuleCollider)
      .Field("agent", &EnemyWalkerNavigation::agent)
      .Field("minDistanceToReachTarget", &EnemyWalkerNavigation::minDistanceToReachTarget)
      .Field("runSpeed", &EnemyWalkerNavigation::runSpeed)
      .Field("walkSpeed", &EnemyWalkerNavigation::walkSpeed)
      .Field("crouchSlowSpeed", &EnemyWalkerNavigation::crouchSlowSpeed)
      .Field("crouchFastSpeed", &EnemyWalkerNavigation::crouchFastSpeed);
}

BRASK_REGISTER_COMPONENT(EnemyWalkerNavigation);

// Speed, destination and stopped state are not carried over to the new agent; the next
// BeginAbility gives it a speed and releases it.
void EnemyWalkerNavigation::SetAgent(Engine::NavMeshAgent* value) { agent = value; }

}  // namespace Orvalis::Game::IA
