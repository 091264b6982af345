/*
 * Joins the player's parts into one component: movement calls go to whichever mode
 * `currentMovement` points at, walking or climbing, and look calls go to the camera. Start picks
 * the mode and leaves the player dead and unmoving, Spawn places it and then brings it to life,
 * and Climb and EndClimb swap the mode. `restrained` and `alive` together decide whether a mode
 * swap may give movement back. A posture change sets the flag and speeds first and then runs
 * UpdateHeight, which blocks further posture changes while it waits. A coroutine with work left
 * after an await first checks IsDestroyed.
 */
#include "player/Player.h"

#include <cmath>

#include <fmt/format.h>

#include "ai/senses/ITarget.h"
#include "ai/zones/IZoneDetector.h"
#include "core/data/ISettings.h"
#include "core/utils/ICancellationTokenProvider.h"
#include "core/utils/ITimeAdapter.h"
#include "platform/animation/Animator.h"
#include "platform/async/FrameScheduler.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/di/Resolver.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "platform/reflection/Reflection.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tween.h"
#include "platform/tween/Tweener.h"
#include "player/hands/IItemsCrafter.h"
#include "player/hands/IItemsGrabber.h"
#include "player/hands/IItemsInteractor.h"
#include "player/hands/IItemsSelector.h"
#include "player/hands/IWeaponsRecharger.h"
#include "player/body/PlayerAnimator.h"
#include "player/camera/PlayerCamera.h"
#include "player/camera/PlayerCameraMovement.h"
#include "player/followers/FollowTransformSmooth.h"
#include "player/movement/PlayerMovement.h"
#include "player/movement/PlayerMovementClimb.h"
#include "player/ragdoll/PlayerRagDoll.h"

namespace Orvalis::Game::Player {

// Must run before a spawn or a catch: Place, Spawn and Catch use these pointers without a null
// check. The player does not own them.
void Player::Inject(Engine::Resolver& resolver) {
  timeAdapter = &resolver.Resolve<Utils::ITimeAdapter>();
  ctProvider = &resolver.Resolve<Utils::ICancellationTokenProvider>();
  settings = &resolver.Resolve<Data::ISettings>();
}

IPlayerCamera* Player::PlayerCamera() const { return playerCamera.Get(); }
IPlayerMovement* Player::PlayerMovement() const { return currentMovement; }
IPlayerAnimator* Player::playerAnimator() const { return playerAnimatorPart.Get(); }
// Searched for among the children on every call, unlike the other hands, which are held as
// references.
IItemsInteractor* Player::ItemsInteractor() const { return GetComponentInChildren<IItemsInteractor>(); }
Engine::Transform* Player::PlayerTransform() const { return &transform(); }

// Null before Start has chosen a mode. The controller is the current mode's own, so fetch it again
// after a mode switch rather than keeping it.
Engine::CharacterController* Player::Controller() const {
  return currentMovement ? currentMovement->CharacterController() : nullptr;
}

bool Player::CanMove() const { return currentMovement && currentMovement->CanMove(); }
// Reaches the current mode only. Code that swaps modes must turn the old one off before the swap,
// or it would keep its permission.
void Player::SetCanMove(bool value) {
  if (currentMovement) currentMovement->SetCanMove(value);
}
bool Player::CanLook() const { return playerCamera && playerCamera->CanLook(); }
void Player::SetCanLook(bool value) {
  if (playerCamera) playerCamera->SetCanLook(value);
}

// Both modes get the speed, so switching between walking and climbing keeps the pace of the
// posture. The body is not resized here; callers run UpdateHeight afterwards.
void Player::SetIsStanding(bool value) {
  isStanding = value;
  const float speed = value ? movementSpeedStandUp : movementSpeedBendDown;
  if (playerMovementWalk) playerMovementWalk->SetSpeed(speed);
  if (playerMovementClimb) playerMovementClimb->SetSpeed(speed);
}

// The event goes out before the flag changes, so a listener that asks Alive() still reads the old
// value. There is no comparison with the old value either: each call raises an event.
void Player::SetAlive(bool value) {
  if (value) OnLive.Raise();
  else OnKilledByEnemy.Raise();
  alive = value;
}

void Player::Start() {
  SetAlive(false);
  currentMovement = playerMovementWalk.Get();
  if (!currentMovement) {
    Engine::Debug::LogError(fmt::format("{}: 'playerMovementWalk' is not set; the player cannot move", Name()));
    currentMovement = playerMovementClimb.Get();
  }
  // Has to follow the choice of mode, since without a current movement this call does nothing.
  SetCanMove(false);
  if (ragDoll) ragDoll->Initialize();
  SetIsStanding(true);
  // Comes after SetIsStanding because it reads the posture. For its 300 ms StandUp and BendDown
  // return at once.
  UpdateHeight().Forget();
}

void Player::Update() {
  PlayerAnimator* animator = playerAnimatorPart.Get();
  Engine::Animator* body = animator ? animator->BodyAnimator() : nullptr;
  // Compared each frame and written only on a difference, so the animator follows `isStanding`
  // whichever method changed it.
  if (body && body->GetBool("standup") != isStanding) body->SetBool("standup", isStanding);
}

void Player::SetEyes(glm::vec3 localPosition) {
  if (playerCamera) playerCamera->SetMainTargetPosition(localPosition);
}

// While crouching the target height stays `heightBendDown`; the modifier enters it once the player
// stands.
void Player::SetHeightModifier(float value) {
  heightModifier = value;
  UpdateHeight().Forget();
}

// Applies the step offset, check point, feet and eyes at once and leaves the height to a tween.
// `updatingHeight` then stays true for 300 ms, matching the tween's 0.3 s, so that no posture
// change starts halfway through.
Engine::Task<> Player::UpdateHeight() {
  updatingHeight = true;
  const float hs = heightStandUp;
  const float hb = heightBendDown;
  const float m = heightModifier;
  if (Engine::CharacterController* controller = Controller()) {
    const float target = isStanding ? hs + m : hb;
    // Shifts the body by half the height difference, with 0.1 added upwards in both cases. With
    // heights 1.2 and 0.4 and no modifier, standing up moves it 0.8 * 0.5 + 0.1 = 0.5 up, and
    // crouching moves it 0.1 - 0.4 = -0.3, which is down.
    if (isStanding) controller->Move({0.0f, std::abs((hs + m) - (m + hb)) * 0.5f + 0.1f, 0.0f});
    else controller->Move({0.0f, 0.1f - std::abs(hs + m - hb) * 0.5f, 0.0f});
    Engine::Tween::To<float>(
        *controller, [controller] { return controller->Height(); },
        [controller](float h) { controller->SetHeight(h); }, target, 0.3f);
    controller->SetStepOffset(isStanding ? stepOffsetStandup : stepOffsetBendDown);
  }
  if (checkPositionForEnemies)
    checkPositionForEnemies->SetLocalPosition(
        {0.0f,
         isStanding ? positionToCheckVisibleForEnemiesHeightStandUp : positionToCheckVisibleForEnemiesHeightBendDown,
         0.0f});
  if (playerFeetPosition)
    playerFeetPosition->SetLocalPosition({0.0f, isStanding ? positionFeetStandup : positionFeetBendDown, 0.0f});
  SetEyes({0.0f, isStanding ? eyesLocalPositionStandup : eyesLocalPositionCrouch, 0.0f});
  co_await Engine::RealtimeDelayMs(300);
  // The player may have been destroyed during the wait, and then its members must not be touched.
  if (IsDestroyed()) co_return;
  updatingHeight = false;
}

// A refused call is dropped, not queued. The posture flag and speed change before the wait, so
// IsStanding() is already true while the body is still growing. The token is unused: cancelling
// does not stop the change.
Engine::Task<> Player::StandUp(Engine::CancellationToken) {
  if (isStanding || updatingHeight) co_return;
  SetIsStanding(true);
  co_await UpdateHeight();
}

Engine::Task<> Player::BendDown(Engine::CancellationToken) {
  if (!isStanding || updatingHeight) co_return;
  SetIsStanding(false);
  co_await UpdateHeight();
}

// Looks upwards with a thick and a thin probe. The sphere starts 0.05 above the controller's
// position and travels 1.2 with radius 0.2, so it reaches 0.05 + 1.2 + 0.2 = 1.45; the ray reaches
// 1.4. Without a controller nothing can block, and the answer is true.
bool Player::CanStandup() const {
  const Engine::CharacterController* controller = Controller();
  if (!controller) return true;
  const glm::vec3 p = controller->transform().Position();
  const glm::vec3 up{0.0f, 1.0f, 0.0f};
  Engine::RaycastHit hit;
  const bool sphere = Engine::Physics::SphereCast(p + glm::vec3(0.0f, 0.05f, 0.0f), 0.2f, up, hit, 1.2f,
                                                  checkStandupLayers, Engine::QueryTriggerInteraction::Ignore);
  // The ray is cast only when the sphere found nothing, so `hit` belongs to whichever probe
  // struck. The layer mask applies to the sphere alone.
  if (!sphere && !Engine::Physics::Raycast(p, up, hit, 1.4f)) return true;
  // Striking the player's own controller does not count as a ceiling.
  return hit.collider == controller;
}

// Puts the player down in walking mode with movement off, then waits 100 ms. Spawn does the rest
// only after that wait, so a cancelled wait leaves the player placed but not yet alive.
Engine::Task<> Player::Place(glm::vec3 position, glm::vec3 angles, Engine::CancellationToken token) {
  if (playerAnimatorPart) playerAnimatorPart->EndClimb();
  // A spawn ends a climb: the walking mode is current again, so Climbing must say so.
  climbing = false;
  // The climbing mode is turned off directly, because the SetCanMove below reaches only the mode
  // that is current by then.
  if (playerMovementClimb) playerMovementClimb->SetCanMove(false);
  currentMovement = playerMovementWalk ? playerMovementWalk.Get() : currentMovement;
  SetCanMove(false);
  if (ragDoll) ragDoll->Initialize();
  if (currentMovement) currentMovement->StopMovement();
  CameraPart* camera = playerCamera.Get();
  if (camera) camera->StopCameraMovement();
  Engine::CharacterController* controller = Controller();
  // The controller is off while its position and rotation are overwritten, and comes back on once
  // the camera has been turned too.
  if (controller) controller->SetEnabled(false);
  if (currentMovement) currentMovement->SetCharacterControllerPositionAndRotation(position, angles);
  if (camera) {
    camera->SetCameraRotation(angles);
    if (IPlayerCameraMovement* rig = camera->CameraMovement()) {
      // The rig takes yaw first and pitch second, so the components swap: a camera reading of (10,
      // 90, 0) becomes a desired rotation of (90, 10). Without this the rig would still aim at its
      // earlier rotation.
      const glm::vec3 read = camera->GetCameraRotation();
      rig->SetDesiredRotation({read.y, read.x});
      rig->StartSmoothCamera();
    }
  }
  if (controller) controller->SetEnabled(true);
  co_await timeAdapter->Delay(100, token);
}

Engine::Task<> Player::Spawn(Engine::Transform* spawnTransform, bool visible, Engine::CancellationToken token) {
  if (!spawnTransform) {
    Engine::Debug::LogError(fmt::format("{}: spawn without a spawn point; the player stays where it is", Name()));
    co_return;
  }
  co_await Place(spawnTransform->Position(), spawnTransform->EulerAngles(), token);
  if (IsDestroyed()) co_return;
  // Ghost difficulty overrides `visible`: the player is then hidden as a target even when the
  // caller passes true.
  if (IA::ITarget* target = targetBehaviour.Get())
    target->SetIsVisible(settings->DifficultyMode() == Data::DifficultyMode::Ghost ? false : visible);
  if (IItemsSelector* selector = itemsSelector.Get()) selector->Begin();
  // Clears a catch or stun left from the previous life; otherwise Climb and EndClimb would go on
  // withholding movement.
  restrained = false;
  SetAlive(true);
  // Set after OnLive has been raised, so its listeners still read the earlier value, and one they
  // write is replaced here.
  canBeCatched = true;
}

// Starts the drop without waiting for it. JumpScare awaits the drop itself instead, because its
// events must come afterwards.
void Player::DropCarried() {
  if (IItemsGrabber* grabber = itemsGrabber.Get()) grabber->DropItem().Forget();
}

Engine::Task<> Player::MoveTo(std::vector<Engine::Transform*> path, Engine::CancellationToken token) {
  if (!alive || !playerAnimatorPart) co_return;
  // Set after the early return, so a refused move leaves the flag alone.
  canBeCatched = false;
  if (currentMovement) currentMovement->StopMovement();
  if (playerCamera) playerCamera->StopCameraMovement();
  co_await playerAnimatorPart->MoveByPath(std::move(path), token);
  if (IsDestroyed()) co_return;
  // Becomes true whatever it was before the move; a caller that wants the player uncatchable must
  // set it again afterwards.
  canBeCatched = true;
}

// Same frame as the path overload: uncatchable and stopped first, then the animator moves the
// body, then catchable again.
Engine::Task<> Player::MoveTo(glm::vec3 targetPosition, float duration, Engine::AnimationCurve curve,
                              Engine::CancellationToken token) {
  if (!alive || !playerAnimatorPart) co_return;
  canBeCatched = false;
  if (currentMovement) currentMovement->StopMovement();
  if (playerCamera) playerCamera->StopCameraMovement();
  co_await playerAnimatorPart->MoveByAnimationCurve(targetPosition, duration, std::move(curve), token);
  if (IsDestroyed()) co_return;
  canBeCatched = true;
}

// Unlike Place, this keeps the current mode and the movement permission, and does not wait.
void Player::Teleport(Engine::Transform* target) {
  if (!target) return;
  if (currentMovement) currentMovement->StopMovement();
  CameraPart* camera = playerCamera.Get();
  if (camera) camera->StopCameraMovement();
  if (Engine::CharacterController* controller = Controller()) {
    controller->SetEnabled(false);
    // `currentMovement` needs no check here: Controller() returns non-null only when there is a
    // current mode.
    currentMovement->SetCharacterControllerPositionAndRotation(target->Position(), target->EulerAngles());
    controller->SetEnabled(true);
  }
  if (!camera) return;
  camera->SetCameraRotation(target->EulerAngles());
  if (IPlayerCameraMovement* rig = camera->CameraMovement()) {
    const glm::vec3 read = camera->GetCameraRotation();
    rig->SetDesiredRotation({read.y, read.x});
    // Moves the smooth follower to its target at once, so the camera does not glide across the
    // distance of the teleport.
    if (auto* smooth = rig->FollowSmooth()) smooth->JumpToTarget();
  }
  camera->SetCanLook(true);
}

Engine::Task<> Player::LookAt(glm::vec3 position, Engine::CancellationToken token) {
  if (!playerAnimatorPart) co_return;
  co_await playerAnimatorPart->LookAt(position, token);
}

Engine::Task<> Player::JumpScare(glm::vec3 attackerPosition, Engine::CancellationToken) {
  if (Engine::CharacterController* controller = Controller()) {
    Engine::Transform& body = controller->transform();
    // Takes the attacker's x and z but the body's own height, so the body turns without tilting:
    // for an attacker at (3, 5, 1) and a body at height 0 it faces (3, 0, 1).
    body.LookAt({attackerPosition.x, body.Position().y, attackerPosition.z});
  }
  if (playerAnimatorPart)
    if (Engine::Animator* animator = playerAnimatorPart->BodyAnimator()) animator->SetBool("fall", false);
  // The player still counts as alive while the item is being dropped; death is announced only
  // after that.
  if (IItemsGrabber* grabber = itemsGrabber.Get()) co_await grabber->DropItem();
  if (IsDestroyed()) co_return;
  // Raises OnKilledByEnemy first; by the time OnPlayerJumpscare follows, Alive() is false.
  SetAlive(false);
  OnPlayerJumpscare.Raise();
}

// Shows the hit through the ragdoll and its camera but does not change `alive` or the permissions;
// ForceDeath does that before calling here.
void Player::GetHit() {
  if (playerCamera) playerCamera->Free();
  DropCarried();
  if (playerCamera) playerCamera->StartRagDollCamera();
  if (ragDoll) ragDoll->EnableRagdoll(Character::DieReason::GENERAL);
  OnGetHitEvent.Raise();
}

void Player::Reset() {
  if (IItemsGrabber* grabber = itemsGrabber.Get(); grabber && grabber->CarryingItem()) grabber->DropItem().Forget();
  // Spawn or Free starts the selector again.
  if (IItemsSelector* selector = itemsSelector.Get()) selector->Stop();
  if (playerCamera)
    if (IPlayerCameraMovement* rig = playerCamera->CameraMovement()) rig->StartSmoothCamera();
  if (ragDoll) ragDoll->RestoreRagdoll();
}

void Player::Catch(Engine::Transform* attachTo, glm::vec3 offset) {
  SetCanMove(false);
  SetCanLook(false);
  // Set before OnCatched, so listeners already see the player as restrained. It also stops a climb
  // area from giving movement back until Free or the next spawn.
  restrained = true;
  DropCarried();
  OnCatched.Raise();
  if (!playerCamera) return;
  if (IPlayerCameraMovement* rig = playerCamera->CameraMovement())
    rig->AttachToTransform(attachTo, offset, 0.15f, ctProvider->GetToken()).Forget();
}

void Player::Free() {
  if (playerCamera) playerCamera->Free();
  restrained = false;
  SetCanMove(true);
  SetCanLook(true);
  if (playerCamera)
    if (IPlayerCameraMovement* rig = playerCamera->CameraMovement()) rig->StartSmoothCamera();
  // Stun may have moved the eyes to the fall position; this puts them back to the height of the
  // current posture. The "fall" animation is left to RestoreFall.
  SetEyes({0.0f, isStanding ? eyesLocalPositionStandup : eyesLocalPositionCrouch, 0.0f});
  if (IItemsSelector* selector = itemsSelector.Get()) selector->Begin();
}

void Player::RestoreFall() {
  if (playerAnimatorPart)
    if (Engine::Animator* animator = playerAnimatorPart->BodyAnimator()) animator->SetBool("fall", false);
}

void Player::ForceDeath() {
  SetCanMove(false);
  SetCanLook(false);
  // Written directly, since SetAlive(false) would raise OnKilledByEnemy. It precedes GetHit, so
  // listeners of OnGetHitEvent already find the player dead.
  alive = false;
  GetHit();
  OnDeadByAccident.Raise();
}

void Player::Stun() {
  SetCanMove(false);
  SetCanLook(false);
  restrained = true;
  if (currentMovement) currentMovement->StopMovement();
  DropCarried();
  if (playerAnimatorPart)
    if (Engine::Animator* animator = playerAnimatorPart->BodyAnimator()) animator->SetBool("fall", true);
  if (cameraPositionOnFall) SetEyes(cameraPositionOnFall->LocalPosition());
  if (playerCamera)
    if (Engine::Transform* camera = playerCamera->Transform())
      Engine::DORotate(*camera, {0.0f, camera->EulerAngles().y, 0.0f}, 0.25f, Engine::RotateMode::Fast);
  // Raised last, when the restraint, the dropped item and the fall pose have all been requested.
  OnPlayerStun.Raise();
}

void Player::Climb() {
  climbing = true;
  if (currentMovement) {
    currentMovement->StopMovement();
    // The outgoing mode is switched off while it is still current; after the swap SetCanMove would
    // no longer reach it.
    currentMovement->SetCanMove(false);
  }
  // With no climbing mode set, the present mode stays current and gets its permission back below
  // unless the player is restrained.
  if (playerMovementClimb) currentMovement = playerMovementClimb.Get();
  // A caught, stunned or dead player does not get its movement back from a climb area.
  SetCanMove(!Restrained());
  if (playerAnimatorPart) playerAnimatorPart->Climb();
}

// Mirrors Climb. Place makes its own switch to walking instead, because this one can turn movement
// on, while a spawn leaves it off.
void Player::EndClimb() {
  climbing = false;
  if (currentMovement) {
    currentMovement->StopMovement();
    currentMovement->SetCanMove(false);
  }
  if (playerMovementWalk) currentMovement = playerMovementWalk.Get();
  SetCanMove(!Restrained());
  if (playerAnimatorPart) playerAnimatorPart->EndClimb();
}

// The strings are the names the fields are known by, and one differs from its member:
// "playerAnimator" is `playerAnimatorPart`. Runtime state such as the current mode, posture and
// life flags is not listed, and starts from the defaults in the class.
void Player::Reflect(Engine::TypeBuilder<Player>& t) {
  t.Field("playerMovementWalk", &Player::playerMovementWalk)
      .Field("playerMovementClimb", &Player::playerMovementClimb)
      .Field("playerCamera", &Player::playerCamera)
      .Field("itemsGrabber", &Player::itemsGrabber)
      .Field("itemsSelector", &Player::itemsSelector)
      .Field("itemsCrafter", &Player::itemsCrafter)
      .Field("weaponsRecharger", &Player::weaponsRecharger)
      .Field("playerAnimator", &Player::playerAnimatorPart)
      .Field("ragDoll", &Player::ragDoll)
      .Field("movementSpeedStandUp", &Player::movementSpeedStandUp)
      .Field("movementSpeedBendDown", &Player::movementSpeedBendDown)
      .Field("heightStandUp", &Player::heightStandUp)
      .Field("heightBendDown", &Player::heightBendDown)
      .Field("heightModifier", &Player::heightModifier)
      .Field("stepOffsetStandup", &Player::stepOffsetStandup)
      .Field("stepOffsetBendDown", &Player::stepOffsetBendDown)
      .Field("positionToCheckVisibleForEnemiesHeightStandUp", &Player::positionToCheckVisibleForEnemiesHeightStandUp)
      .Field("positionToCheckVisibleForEnemiesHeightBendDown", &Player::positionToCheckVisibleForEnemiesHeightBendDown)
      .Field("positionFeetStandup", &Player::positionFeetStandup)
      .Field("positionFeetBendDown", &Player::positionFeetBendDown)
      .Field("checkStandupLayers", &Player::checkStandupLayers)
      .Field("eyesLocalPositionStandup", &Player::eyesLocalPositionStandup)
      .Field("eyesLocalPositionCrouch", &Player::eyesLocalPositionCrouch)
      .Field("zoneDetector", &Player::zoneDetector)
      .Field("targetBehaviour", &Player::targetBehaviour)
      .Field("checkPositionForEnemies", &Player::checkPositionForEnemies)
      .Field("playerFeetPosition", &Player::playerFeetPosition)
      .Field("cameraPositionOnFall", &Player::cameraPositionOnFall);
}

BRASK_REGISTER_COMPONENT(Player);

}  // namespace Orvalis::Game::Player
