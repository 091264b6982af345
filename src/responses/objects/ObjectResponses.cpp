/*
 * Carries out the responses that act on scene objects: switching them on and off, moving, pushing
 * and breaking them, changing navigation, and driving tweens, particles and animator flags.
 * Targets are resolved when the response is used, and a missing one is passed over silently. Most
 * responses finish at once and return a completed task; the move and the shake are coroutines that
 * end with their tween. Several fall back to a component on their own object and keep it for later
 * uses. The Reflect bodies bind the authored fields, while state kept between uses stays out of
 * them.
 */
#include <fmt/format.h>

#include "core/utils/extensions/DOTweenExtensions.h"
#include "core/services/IAudioProvider.h"
#include "interaction/ISelectable.h"
#include "interaction/items/Replaceables.h"
#include "platform/animation/Animator.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Transform.h"
#include "platform/di/Resolver.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/navigation/OffMeshLink.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflection/Reflection.h"
#include "platform/render/mesh/Material.h"
#include "platform/render/mesh/MeshRenderer.h"
#include "platform/render/effects/ParticleSystem.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenAnimation.h"
#include "player/IPlayer.h"
#include "player/camera/IPlayerCamera.h"
#include "responses/objects/ActivateNavMeshLinkOnInteract.h"
#include "responses/objects/ActiveObjectOnInteract.h"
#include "responses/objects/ActiveObjectsOnInteract.h"
#include "responses/objects/AddColorToMaterialOnInteract.h"
#include "responses/objects/AddForceOnInteract.h"
#include "responses/objects/AddRotationToObjectOnInteract.h"
#include "responses/objects/AnimatorParameterOnInteract.h"
#include "responses/objects/BreakObjectOnInteract.h"
#include "responses/objects/CarveObjectOnInteract.h"
#include "responses/objects/DetachChildOnInteract.h"
#include "responses/objects/DisableColliderOnInteract.h"
#include "responses/objects/DisableNavmeshObstacleOnInteract.h"
#include "responses/objects/DoShakeRotationOnInteract.h"
#include "responses/objects/EnableColliderOnInteract.h"
#include "responses/objects/EnablePhysicsOnInteract.h"
#include "responses/objects/SetNotStaticOnInteract.h"
#include "responses/objects/MoveObjectOnInteract.h"
#include "responses/objects/PlayParticleSystemOnInteract.h"
#include "responses/objects/PlayTweensOnInteract.h"
#include "responses/objects/ReplaceMeshOnObjectOnInteract.h"
#include "responses/objects/SwitchBetweenObjectsOnInteract.h"
#include "responses/objects/UnactiveObjectOnInteract.h"

namespace Orvalis::Game::Interaction {

namespace {

// Shared by the single and the list response. Activity is judged through the parents, so an object
// under an inactive parent counts as off and takes the switch-on branch. With active parents, an
// object that starts off goes on, off, on over three uses; with disactiveIfActived false it goes
// on and stays on.
void Toggle(Engine::GameObject* target, bool disactiveIfActived) {
  if (!target) return;
  if (!target->ActiveInHierarchy()) target->SetActive(true);
  else if (disactiveIfActived) target->SetActive(false);
}

// Keeps the direction and drops the length: (0, 3, 4) becomes (0, 0.6, 0.8). A zero vector has no
// direction and normalizing it would divide by zero, so it comes back as zero and callers can
// treat it as no push.
glm::vec3 Normalized(glm::vec3 v) { return glm::length(v) > 0.0f ? glm::normalize(v) : glm::vec3(0.0f); }

}  // namespace

Engine::Task<> ActiveObjectOnInteract::DoOnInteract(Engine::CancellationToken) {
  Toggle(objectToActive.Get(), disactiveIfActived);
  return Engine::Task<>::CompletedTask();
}

// The quoted strings are the names the authored values are bound by, so changing one here breaks
// the match with data authored under the old name.
void ActiveObjectOnInteract::Reflect(Engine::TypeBuilder<ActiveObjectOnInteract>& t) {
  t.Field("objectToActive", &ActiveObjectOnInteract::objectToActive)
      .Field("disactiveIfActived", &ActiveObjectOnInteract::disactiveIfActived);
}

BRASK_REGISTER_COMPONENT(ActiveObjectOnInteract);

Engine::Task<> ActiveObjectsOnInteract::DoOnInteract(Engine::CancellationToken) {
  // Order matters when one listed object is the parent of another: switching an inactive parent on
  // first can make its child count as active, and the child is then switched off in the same pass.
  // An object listed twice is toggled twice.
  for (const Engine::Ref<Engine::GameObject>& each : objectsToActive) Toggle(each.Get(), disactiveIfActived);
  return Engine::Task<>::CompletedTask();
}

void ActiveObjectsOnInteract::Reflect(Engine::TypeBuilder<ActiveObjectsOnInteract>& t) {
  t.Field("objectsToActive", &ActiveObjectsOnInteract::objectsToActive)
      .Field("disactiveIfActived", &ActiveObjectsOnInteract::disactiveIfActived);
}

BRASK_REGISTER_COMPONENT(ActiveObjectsOnInteract);

Engine::Task<> UnactiveObjectOnInteract::DoOnInteract(Engine::CancellationToken) {
  if (Engine::GameObject* target = objectToUnactive.Get()) target->SetActive(false);
  return Engine::Task<>::CompletedTask();
}

void UnactiveObjectOnInteract::Reflect(Engine::TypeBuilder<UnactiveObjectOnInteract>& t) {
  t.Field("objectToUnactive", &UnactiveObjectOnInteract::objectToUnactive);
}

BRASK_REGISTER_COMPONENT(UnactiveObjectOnInteract);

// A one-way swap, not a toggle. It runs only while both objects exist, the first is active and the
// second is not; once swapped, that test fails and further uses do nothing, sound included, until
// Restore puts the pair back.
Engine::Task<> SwitchBetweenObjectsOnInteract::DoOnInteract(Engine::CancellationToken) {
  Engine::GameObject* first = objectActiveOnBegin.Get();
  Engine::GameObject* second = objectUnactiveOnBegin.Get();
  if (!first || !second || !first->ActiveInHierarchy() || second->ActiveInHierarchy()) return Engine::Task<>::CompletedTask();
  first->SetActive(false);
  second->SetActive(true);
  // An empty name makes the swap silent. The sound comes from this component's own transform, not
  // from either swapped object.
  if (!soundOnInteract.empty()) audioProvider->Play3DSoundAtTransform(soundOnInteract, &transform());
  return Engine::Task<>::CompletedTask();
}

// Returns the pair to its starting state without a sound and without testing the current one,
// which arms the next use. The two references are checked separately, so a missing object does not
// keep the other from being restored.
void SwitchBetweenObjectsOnInteract::Restore() {
  if (Engine::GameObject* first = objectActiveOnBegin.Get()) first->SetActive(true);
  if (Engine::GameObject* second = objectUnactiveOnBegin.Get()) second->SetActive(false);
}

// Must run before a use that plays a sound, because DoOnInteract calls the provider without a null
// check.
void SwitchBetweenObjectsOnInteract::Inject(Engine::Resolver& r) {
  audioProvider = &r.Resolve<Audio::IAudioProvider>();
}

void SwitchBetweenObjectsOnInteract::Reflect(Engine::TypeBuilder<SwitchBetweenObjectsOnInteract>& t) {
  t.Field("objectActiveOnBegin", &SwitchBetweenObjectsOnInteract::objectActiveOnBegin)
      .Field("objectUnactiveOnBegin", &SwitchBetweenObjectsOnInteract::objectUnactiveOnBegin)
      .Field("soundOnInteract", &SwitchBetweenObjectsOnInteract::soundOnInteract).Names(Engine::NameKind::SoundGroup);
}

BRASK_REGISTER_COMPONENT(SwitchBetweenObjectsOnInteract);

Engine::Task<> MoveObjectOnInteract::DoOnInteract(Engine::CancellationToken) {
  // An authored body wins. Otherwise the one on this component's object is looked up and stored,
  // which need not be the object being moved.
  if (!rb) rb = GetComponent<Engine::Rigidbody>();
  Engine::Rigidbody* body = rb.Get();
  // Done before the target is checked, so a use without a target still makes the body dynamic.
  if (body) body->SetIsKinematic(false);
  Engine::Transform* target = objectToMoveTransform.Get();
  if (!target) co_return;
  // One flag picks the space for both turn and move, so finalRotation and finalPosition must be
  // authored in the same space.
  Engine::TweenHandle turn = localMovement ? Engine::DOLocalRotate(*target, finalRotation, animDuration)
                                           : Engine::DORotate(*target, finalRotation, animDuration);
  turn->SetEase(rotateCurve);
  Engine::TweenHandle move = localMovement ? Engine::DOLocalMove(*target, finalPosition, animDuration)->Handle()
                                           : Engine::DOMove(*target, finalPosition, animDuration)->Handle();
  move->SetEase(movementCurve);
  std::shared_ptr<Engine::Sequence> sequence = Engine::Sequence::Create();
  // Join starts the move together with the turn, so with the default duration of 2 the whole
  // sequence takes 2; a second Append would play them one after the other and take 4.
  sequence->Append(turn).Join(move);
  Engine::Task<> moving = Utils::Extensions::DOTweenExtensions::DOAsync(sequence->Handle());
  // The response's task stays unfinished until the sequence is over, which is what holds the
  // object during the movement.
  co_await moving;
}

void MoveObjectOnInteract::Reflect(Engine::TypeBuilder<MoveObjectOnInteract>& t) {
  t.Field("objectToMoveTransform", &MoveObjectOnInteract::objectToMoveTransform)
      .Field("initialPosition", &MoveObjectOnInteract::initialPosition)
      .Field("initialRotation", &MoveObjectOnInteract::initialRotation)
      .Field("finalPosition", &MoveObjectOnInteract::finalPosition)
      .Field("finalRotation", &MoveObjectOnInteract::finalRotation)
      .Field("rb", &MoveObjectOnInteract::rb)
      .Field("animDuration", &MoveObjectOnInteract::animDuration)
      .Field("localMovement", &MoveObjectOnInteract::localMovement)
      .Field("rotateCurve", &MoveObjectOnInteract::rotateCurve)
      .Field("movementCurve", &MoveObjectOnInteract::movementCurve);
}

BRASK_REGISTER_COMPONENT(MoveObjectOnInteract);

// Starts the turn and returns a completed task straight away; the tween goes on running
// afterwards.
Engine::Task<> AddRotationToObjectOnInteract::DoOnInteract(Engine::CancellationToken) {
  Engine::Transform* target = objectToMoveTransform.Get();
  if (!target) return Engine::Task<>::CompletedTask();
  // Passing true completes a running turn instead of leaving it where it is. If a quarter turn is
  // used again halfway through, the object first jumps to the full quarter and then ends at a half
  // turn; without the jump it would end an eighth short.
  Engine::KillTweensOf(*target, true);
  // LocalAxisAdd makes addRotation an amount to add to the present rotation, not a final pose as
  // in MoveObjectOnInteract.
  Engine::DOLocalRotate(*target, addRotation, animDuration, Engine::RotateMode::LocalAxisAdd);
  return Engine::Task<>::CompletedTask();
}

void AddRotationToObjectOnInteract::Reflect(Engine::TypeBuilder<AddRotationToObjectOnInteract>& t) {
  t.Field("objectToMoveTransform", &AddRotationToObjectOnInteract::objectToMoveTransform)
      .Field("addRotation", &AddRotationToObjectOnInteract::addRotation)
      .Field("animDuration", &AddRotationToObjectOnInteract::animDuration);
}

BRASK_REGISTER_COMPONENT(AddRotationToObjectOnInteract);

Engine::Task<> DoShakeRotationOnInteract::DoOnInteract(Engine::CancellationToken) {
  Engine::Transform* target = transformToShake.Get();
  if (!target) co_return;
  Engine::Task<> shaking =
      Utils::Extensions::DOTweenExtensions::DOAsync(Engine::DOShakeRotation(*target, duration, strength, vibrato, randomness, fadeOut));
  // Waits for the shake, so the task ends with the tween; a missing target ends it at once.
  co_await shaking;
}

void DoShakeRotationOnInteract::Reflect(Engine::TypeBuilder<DoShakeRotationOnInteract>& t) {
  t.Field("transformToShake", &DoShakeRotationOnInteract::transformToShake)
      .Field("duration", &DoShakeRotationOnInteract::duration)
      .Field("strength", &DoShakeRotationOnInteract::strength)
      .Field("vibrato", &DoShakeRotationOnInteract::vibrato)
      .Field("randomness", &DoShakeRotationOnInteract::randomness)
      .Field("fadeOut", &DoShakeRotationOnInteract::fadeOut);
}

BRASK_REGISTER_COMPONENT(DoShakeRotationOnInteract);

// Works in a fixed order: find the body, make it dynamic, push it, twist it, then change layers if
// asked. Without a body nothing happens, the layer change included.
Engine::Task<> AddForceOnInteract::DoOnInteract(Engine::CancellationToken) {
  if (!rb) rb = GetComponent<Engine::Rigidbody>();
  Engine::Rigidbody* body = rb.Get();
  if (!body) return Engine::Task<>::CompletedTask();
  // Has to come before the forces, since a kinematic body does not respond to them.
  if (body->IsKinematic()) body->SetIsKinematic(false);
  // Stays zero when there is no camera or the camera has no transform. The push then adds nothing,
  // but the torque and the layer change still follow.
  glm::vec3 direction{0.0f};
  if (useCustomForce) {
    // Only the direction of customForce counts; the strength comes from forceMultiplier. A
    // customForce of (0, 3, 4) with a multiplier of 10 pushes with (0, 6, 8).
    direction = Normalized(customForce);
  } else if (Player::IPlayerCamera* camera = player->PlayerCamera()) {
    if (Engine::Transform* eye = camera->Transform()) direction = eye->Forward();
  }
  if (relativeForce) body->AddRelativeForce(direction * forceMultiplier, forceMode);
  else body->AddForce(direction * forceMultiplier, forceMode);
  // The torque shares forceMultiplier with the push, so raising one raises the other. A zero
  // customTorqueForce or a zero multiplier gives a zero vector, and the twist is skipped.
  const glm::vec3 torque = Normalized(customTorqueForce) * forceMultiplier;
  if (torque != glm::vec3(0.0f)) {
    // Turns a torque given in the body's axes into world axes before applying it. For a body
    // rotated 90 degrees about y, (5, 0, 0) becomes (0, 0, -5).
    if (relativeTorque) body->AddTorque(body->Rotation() * torque, forceMode);
    else body->AddTorque(torque, forceMode);
  }
  if (ignoreCollisionOfCharacters) IgnoreCharacters();
  return Engine::Task<>::CompletedTask();
}

void AddForceOnInteract::Inject(Engine::Resolver& r) {
  player = &r.Resolve<Player::IPlayer>();
}

void AddForceOnInteract::Reflect(Engine::TypeBuilder<AddForceOnInteract>& t) {
  t.Field("rb", &AddForceOnInteract::rb)
      .Field("forceMultiplier", &AddForceOnInteract::forceMultiplier)
      .Field("customForce", &AddForceOnInteract::customForce)
      .Field("customTorqueForce", &AddForceOnInteract::customTorqueForce)
      .Field("useCustomForce", &AddForceOnInteract::useCustomForce)
      .Field("ignoreCollisionOfCharacters", &AddForceOnInteract::ignoreCollisionOfCharacters)
      .Field("relativeForce", &AddForceOnInteract::relativeForce)
      .Field("relativeTorque", &AddForceOnInteract::relativeTorque)
      .Field("forceMode", &AddForceOnInteract::forceMode);
}

BRASK_REGISTER_COMPONENT(AddForceOnInteract);

Engine::Task<> BreakObjectOnInteract::DoOnInteract(Engine::CancellationToken) {
  if (done) return Engine::Task<>::CompletedTask();
  // Set before any work, so the single use is spent even if no listed piece has a body to push.
  // The flag is not reflected and starts false on each new component.
  done = true;
  // Comes before the pushes so that pieces under this parent are active when the impulse reaches
  // their bodies.
  if (Engine::GameObject* parent = piecesParent.Get()) parent->SetActive(true);
  for (const Engine::Ref<Engine::GameObject>& each : pieces) {
    Engine::GameObject* piece = each.Get();
    auto* body = piece ? piece->GetComponent<Engine::Rigidbody>() : nullptr;
    if (!body) continue;
    body->SetIsKinematic(false);
    // Each piece gets the same impulse, so heavier ones leave more slowly: an impulse of 6 adds a
    // speed of 3 to a mass of 2, but 2 to a mass of 3. A piece listed twice is pushed twice.
    body->AddForce(forceToApply, Engine::ForceMode::Impulse);
  }
  return Engine::Task<>::CompletedTask();
}

// Moves this component's object and its colliders to a layer of their own; which collisions that
// removes depends on the layer setup. It starts from this component's object even when rb refers
// to a body elsewhere.
void AddForceOnInteract::IgnoreCharacters() {
  const int layer = Engine::LayerMask::NameToLayer("IgnoreCharacters");
  // A negative index means the name is unknown. Leaving before the first SetLayer keeps every
  // object on its old layer; the push has already been applied.
  if (layer < 0) {
    Engine::Debug::LogWarning(fmt::format("{}: no layer named 'IgnoreCharacters'; collisions unchanged", Name()));
    return;
  }
  gameObject().SetLayer(layer);
  // A selectable names its own colliders, and that list replaces the search through the children.
  // Its null entries are skipped, and disabled colliders are moved too.
  if (auto* selectable = GetComponent<ISelectable>()) {
    for (Engine::Collider* collider : selectable->Collider())
      if (collider) collider->gameObject().SetLayer(layer);
    return;
  }
  // Without a selectable only enabled colliders are moved; one that is disabled now keeps its
  // object's layer even if it is enabled later.
  for (Engine::Collider* collider : gameObject().GetComponentsInChildren<Engine::Collider>())
    if (collider->Enabled()) collider->gameObject().SetLayer(layer);
}

void BreakObjectOnInteract::Reflect(Engine::TypeBuilder<BreakObjectOnInteract>& t) {
  t.Field("piecesParent", &BreakObjectOnInteract::piecesParent)
      .Field("pieces", &BreakObjectOnInteract::pieces)
      .Field("forceToApply", &BreakObjectOnInteract::forceToApply);
}

BRASK_REGISTER_COMPONENT(BreakObjectOnInteract);

Engine::Task<> EnablePhysicsOnInteract::DoOnInteract(Engine::CancellationToken) {
  if (!rb) rb = GetComponent<Engine::Rigidbody>();
  Engine::Rigidbody* body = rb.Get();
  // Only frees the body and adds no force, unlike AddForceOnInteract.
  if (body) body->SetIsKinematic(false);
  return Engine::Task<>::CompletedTask();
}

void EnablePhysicsOnInteract::Reflect(Engine::TypeBuilder<EnablePhysicsOnInteract>& t) {
  t.Field("rb", &EnablePhysicsOnInteract::rb);
}

BRASK_REGISTER_COMPONENT(EnablePhysicsOnInteract);

// Acts on the object it sits on and takes no target.
Engine::Task<> SetNotStaticOnInteract::DoOnInteract(Engine::CancellationToken) {
  gameObject().SetStatic(false);
  return Engine::Task<>::CompletedTask();
}

BRASK_REGISTER_COMPONENT(SetNotStaticOnInteract);

Engine::Task<> EnableColliderOnInteract::DoOnInteract(Engine::CancellationToken) {
  // An unset collider is not looked up on the component's own object, unlike the rigid body and
  // obstacle responses, so the use then has no effect. DisableColliderOnInteract follows the same
  // rule.
  if (Engine::Collider* target = collider.Get()) target->SetEnabled(true);
  return Engine::Task<>::CompletedTask();
}

void EnableColliderOnInteract::Reflect(Engine::TypeBuilder<EnableColliderOnInteract>& t) {
  t.Field("collider", &EnableColliderOnInteract::collider);
}

BRASK_REGISTER_COMPONENT(EnableColliderOnInteract);

Engine::Task<> DisableColliderOnInteract::DoOnInteract(Engine::CancellationToken) {
  if (Engine::Collider* target = collider.Get()) target->SetEnabled(false);
  return Engine::Task<>::CompletedTask();
}

void DisableColliderOnInteract::Reflect(Engine::TypeBuilder<DisableColliderOnInteract>& t) {
  t.Field("collider", &DisableColliderOnInteract::collider);
}

BRASK_REGISTER_COMPONENT(DisableColliderOnInteract);

Engine::Task<> ActivateNavMeshLinkOnInteract::DoOnInteract(Engine::CancellationToken) {
  Engine::OffMeshLink* link = navmeshLink.Get();
  if (!link) return Engine::Task<>::CompletedTask();
  // The comparison and the flag together form the condition. With areaValue 0 and the flag set, a
  // link goes 0, 1, 0 over successive uses; with the flag cleared it stays at 0. A link at 5 with
  // areaValue 3 goes to 3 either way.
  link->SetArea(link->Area() == areaValue && desactivateIfActivated ? 1 : areaValue);
  return Engine::Task<>::CompletedTask();
}

void ActivateNavMeshLinkOnInteract::Reflect(Engine::TypeBuilder<ActivateNavMeshLinkOnInteract>& t) {
  t.Field("navmeshLink", &ActivateNavMeshLinkOnInteract::navmeshLink)
      .Field("desactivateIfActivated", &ActivateNavMeshLinkOnInteract::desactivateIfActivated)
      .Field("areaValue", &ActivateNavMeshLinkOnInteract::areaValue);
}

BRASK_REGISTER_COMPONENT(ActivateNavMeshLinkOnInteract);

Engine::Task<> DisableNavmeshObstacleOnInteract::DoOnInteract(Engine::CancellationToken) {
  if (!obstacle) obstacle = GetComponent<Engine::NavMeshObstacle>();
  Engine::NavMeshObstacle* target = obstacle.Get();
  // Switches the whole obstacle off, where CarveObjectOnInteract changes only its carving.
  if (target) target->SetEnabled(false);
  return Engine::Task<>::CompletedTask();
}

void DisableNavmeshObstacleOnInteract::Reflect(Engine::TypeBuilder<DisableNavmeshObstacleOnInteract>& t) {
  t.Field("obstacle", &DisableNavmeshObstacleOnInteract::obstacle);
}

BRASK_REGISTER_COMPONENT(DisableNavmeshObstacleOnInteract);

Engine::Task<> CarveObjectOnInteract::DoOnInteract(Engine::CancellationToken) {
  if (!obstacle) obstacle = GetComponent<Engine::NavMeshObstacle>();
  Engine::NavMeshObstacle* target = obstacle.Get();
  // Writes the authored value on each use, so repeated uses do not alternate.
  if (target) target->SetCarving(doCarve);
  return Engine::Task<>::CompletedTask();
}

void CarveObjectOnInteract::Reflect(Engine::TypeBuilder<CarveObjectOnInteract>& t) {
  t.Field("obstacle", &CarveObjectOnInteract::obstacle)
      .Field("doCarve", &CarveObjectOnInteract::doCarve);
}

BRASK_REGISTER_COMPONENT(CarveObjectOnInteract);

Engine::Task<> DetachChildOnInteract::DoOnInteract(Engine::CancellationToken) {
  // The child found is stored, so a later use acts on that same transform again and does not move
  // on to the next child.
  if (!child && transform().ChildCount() > 0) child = transform().GetChild(0);
  // Passing true keeps the world pose. A child at local (1, 0, 0) under an unrotated, unscaled
  // parent at (10, 0, 0) stays at (11, 0, 0); otherwise its local values would be read as world
  // ones and it would jump to (1, 0, 0).
  if (Engine::Transform* target = child.Get()) target->SetParent(nullptr, true);
  return Engine::Task<>::CompletedTask();
}

void DetachChildOnInteract::Reflect(Engine::TypeBuilder<DetachChildOnInteract>& t) {
  t.Field("child", &DetachChildOnInteract::child);
}

BRASK_REGISTER_COMPONENT(DetachChildOnInteract);

Engine::Task<> AnimatorParameterOnInteract::DoOnInteract(Engine::CancellationToken) {
  // Remembers the value before writing it so that OnEnable can repeat it. Each use stores the same
  // authored value, so this sets the flag and does not toggle it.
  parameterValueController = parameterValue;
  Write();
  return Engine::Task<>::CompletedTask();
}

// Sends the remembered value, not parameterValue. Without an animator nothing is written, but the
// value is kept for the next write.
void AnimatorParameterOnInteract::Write() {
  SetBool(parameterName, parameterValueController);
}

void AnimatorParameterOnInteract::OnEnable() { Write(); }

// Only sets the remembered value and leaves the animator alone. With parameterValue true it
// becomes false, and that is what a later switch-on writes if no use has come between.
void AnimatorParameterOnInteract::Start() { parameterValueController = !parameterValue; }

void AnimatorParameterOnInteract::Reflect(Engine::TypeBuilder<AnimatorParameterOnInteract>& t) {
  t.Base<AnimatorFlagResponse>();
}

BRASK_REGISTER_COMPONENT(AnimatorParameterOnInteract);

Engine::Task<> PlayTweensOnInteract::DoOnInteract(Engine::CancellationToken) {
  if (auto* animation = GetComponent<Engine::TweenAnimation>()) {
    // Rewinding before playing lets each use show the animation from its start, even when an
    // earlier run has finished.
    animation->DORestart(false);
    animation->DOPlay();
  }
  return Engine::Task<>::CompletedTask();
}

void PlayTweensOnInteract::Reflect(Engine::TypeBuilder<PlayTweensOnInteract>&) {}

BRASK_REGISTER_COMPONENT(PlayTweensOnInteract);

Engine::Task<> PlayParticleSystemOnInteract::DoOnInteract(Engine::CancellationToken) {
  if (auto* particles = GetComponentInChildren<Engine::ParticleSystem>())
    if (!particles->IsPlaying()) particles->Play();
  return Engine::Task<>::CompletedTask();
}

void PlayParticleSystemOnInteract::Reflect(Engine::TypeBuilder<PlayParticleSystemOnInteract>&) {}

BRASK_REGISTER_COMPONENT(PlayParticleSystemOnInteract);

Engine::Task<> ReplaceMeshOnObjectOnInteract::DoOnInteract(Engine::CancellationToken) {
  // Only finds the replaceable on the target; the exchange itself is up to that component. Each
  // use calls Replace again, and a target without one is left alone.
  if (Engine::GameObject* object = target.Get())
    if (auto* replaceable = object->GetComponent<Items::IReplaceable>()) replaceable->Replace();
  return Engine::Task<>::CompletedTask();
}

void ReplaceMeshOnObjectOnInteract::Reflect(Engine::TypeBuilder<ReplaceMeshOnObjectOnInteract>& t) {
  t.Field("target", &ReplaceMeshOnObjectOnInteract::target);
}

BRASK_REGISTER_COMPONENT(ReplaceMeshOnObjectOnInteract);

Engine::Task<> AddColorToMaterialOnInteract::DoOnInteract(Engine::CancellationToken) {
  // The list and its first entry are both checked before the read, as a renderer may have no
  // materials or an empty first slot. The cast to void discards the colour.
  if (Engine::MeshRenderer* renderer = addColorRenderer.Get())
    if (!renderer->SharedMaterials().empty() && renderer->SharedMaterials()[0]) (void)renderer->SharedMaterials()[0]->Color();
  return Engine::Task<>::CompletedTask();
}

void AddColorToMaterialOnInteract::Reflect(Engine::TypeBuilder<AddColorToMaterialOnInteract>& t) {
  t.Field("addColorRenderer", &AddColorToMaterialOnInteract::addColorRenderer)
      .Field("addColor", &AddColorToMaterialOnInteract::addColor);
}

BRASK_REGISTER_COMPONENT(AddColorToMaterialOnInteract);

}  // namespace Orvalis::Game::Interaction
