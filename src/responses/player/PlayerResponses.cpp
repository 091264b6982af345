/*
 * Implements responses that act on the player when an object is used: walking it along a path,
 * attaching it to a carrier, teleporting it, changing its speed or height, stunning it or swapping
 * it. Reflect binds the authored fields and Inject fills the service pointers, which DoOnInteract
 * uses without checking, so both must come before the first use. The short responses act at once
 * and return a completed task, while the walk, the ride and the covered teleport are coroutines
 * whose steps depend on their order. Only the ride keeps state between calls: the earlier parent,
 * a flag and an end-of-game subscription, shared by BeginTransport, FreePlayer and
 * RecoverPlayerParent.
 */
#include "ai/zones/IHintTrigger.h"
#include "ai/zones/ILocationTrigger.h"
#include "ai/zones/IZoneDetector.h"
#include "core/utils/ITimeAdapter.h"
#include "core/views/View.h"
#include "core/services/IGameRestarter.h"
#include "core/services/IPauseController.h"
#include "input/IGameInputController.h"
#include "input/IGameInputControllerManager.h"
#include "input/IGameInputView.h"
#include "input/IGameMovementInputView.h"
#include "platform/async/CancellationToken.h"
#include "platform/core/Transform.h"
#include "platform/di/Resolver.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/reflection/Reflection.h"
#include "player/IPlayer.h"
#include "player/camera/IPlayerCamera.h"
#include "player/camera/IPlayerCameraMovement.h"
#include "player/movement/IPlayerMovement.h"
#include "responses/player/AttachPlayerToTransformOnInteract.h"
#include "responses/player/ChangePlayerHeightOnInteract.h"
#include "responses/player/ChangePlayerSpeedOnInteract.h"
#include "responses/player/InstantTeleportPlayerOnInteract.h"
#include "responses/player/MovePlayerToPositionOnInteract.h"
#include "responses/player/StunPlayerOnInteract.h"
#include "responses/player/SwapPlayerOnInteract.h"
#include "responses/player/UseTeleportOnInteract.h"
#include "core/services/ISceneTransitionView.h"
#include "world/IPlayerSwapper.h"
#include "world/zones/ITeleportZonesController.h"

namespace Orvalis::Game::Interaction {

namespace {

// Sets each collider that still resolves to the given state and skips unset references. No earlier
// state is remembered, so after a walk every listed collider is on, even one that was off before
// it.
void SwitchColliders(const std::vector<Engine::Ref<Engine::Collider>>& colliders, bool on) {
  for (const Engine::Ref<Engine::Collider>& each : colliders)
    if (Engine::Collider* collider = each.Get()) collider->SetEnabled(on);
}

}  // namespace

// Takes control from the player, optionally crouches, awaits the walk, then hands control back in
// the same coroutine. Everything after a co_await runs only if that wait ends normally.
Engine::Task<> MovePlayerToPositionOnInteract::DoOnInteract(Engine::CancellationToken token) {
  Input::IGameInputController* scheme = gameInputControllerManager->GameInputController();
  // Looked up once and kept, so the view hidden here is the same one shown at the end, even if the
  // input scheme changes during the walk. It stays null without a scheme, and both steps are then
  // skipped.
  Input::IGameInputView* pause = scheme ? scheme->PauseGameInputView() : nullptr;
  if (pause) pause->Hide(token).Forget();
  SwitchColliders(collidersToAvoid, false);
  player->SetCanMove(false);
  player->SetCanLook(false);
  // A player already crouching skips both the action and the wait. Without a bend view nothing is
  // forced, but the 100 ms still pass.
  if (!canPassStandingUp && player->IsStanding()) {
    if (Input::IGameInputView* bend = scheme ? scheme->BendDownInputView() : nullptr) bend->ForceAction();
    Engine::Task<> crouch = timeAdapter->Delay(100, token);
    co_await crouch;
  }
  // Unset points are dropped and the order of the others is kept: a path of four with the second
  // unset becomes a walk through the first, third and fourth.
  std::vector<Engine::Transform*> points;
  for (const Engine::Ref<Engine::Transform>& point : path)
    if (Engine::Transform* each = point.Get()) points.push_back(each);
  Engine::Task<> walk = player->MoveTo(std::move(points), token);
  co_await walk;
  if (Player::IPlayerCamera* camera = player->PlayerCamera()) {
    // The rotation is read after the walk, so it is the direction the camera ended up with. The
    // desired rotation takes the y component first: a camera rotation of (10, 90, 0) is stored as
    // (90, 10). It is set before looking is allowed again.
    const glm::vec3 facing = camera->GetCameraRotation();
    if (Player::IPlayerCameraMovement* movement = camera->CameraMovement()) movement->SetDesiredRotation({facing.y, facing.x});
  }
  player->SetCanMove(true);
  player->SetCanLook(true);
  SwitchColliders(collidersToAvoid, true);
  if (pause) pause->Show(token).Forget();
}

// Keeps plain pointers to services that this component does not own or release.
void MovePlayerToPositionOnInteract::Inject(Engine::Resolver& r) {
  player = &r.Resolve<Player::IPlayer>();
  gameInputControllerManager = &r.Resolve<Input::IGameInputControllerManager>();
  timeAdapter = &r.Resolve<Utils::ITimeAdapter>();
}

void MovePlayerToPositionOnInteract::Reflect(Engine::TypeBuilder<MovePlayerToPositionOnInteract>& t) {
  t.Field("path", &MovePlayerToPositionOnInteract::path)
      .Field("collidersToAvoid", &MovePlayerToPositionOnInteract::collidersToAvoid)
      .Field("canPassStandingUp", &MovePlayerToPositionOnInteract::canPassStandingUp);
}

BRASK_REGISTER_COMPONENT(MovePlayerToPositionOnInteract);

// Hands over the task of BeginTransport directly; an unset transformToAttach arrives there as null
// and ends the call without any change.
Engine::Task<> AttachPlayerToTransformOnInteract::DoOnInteract(Engine::CancellationToken token) {
  return BeginTransport(transformToAttach.Get(), token);
}

// Searches the current scheme on each call and returns the first view that is a movement view, or
// null if there is no scheme or no such view. Hiding and showing therefore each act on the scheme
// in use at that moment.
Input::IGameMovementInputView* AttachPlayerToTransformOnInteract::MovementView() const {
  Input::IGameInputController* scheme = gameInputControllerManager->GameInputController();
  if (!scheme) return nullptr;
  for (Views::View* view : scheme->InputViews())
    if (auto* movement = dynamic_cast<Input::IGameMovementInputView*>(view)) return movement;
  return nullptr;
}

void AttachPlayerToTransformOnInteract::SwitchControllerCollider(bool on) {
  if (Player::IPlayerMovement* movement = player->PlayerMovement())
    if (Engine::CharacterController* controller = movement->CharacterController()) controller->SetEnabled(on);
}

// Does nothing during a ride, without a carrier or without a player transform. Otherwise the
// player is placed and attached before the first wait, so the fade of the movement control does
// not delay the attachment.
Engine::Task<> AttachPlayerToTransformOnInteract::BeginTransport(Engine::Transform* transformToAttachPlayer,
                                                                Engine::CancellationToken token) {
  if (transportingPlayer || !transformToAttachPlayer) co_return;
  Engine::Transform* body = player->PlayerTransform();
  if (!body) co_return;
  // Must be read before SetParent below, or the carrier itself would be remembered as the parent
  // to return to.
  parent = body->Parent();
  // Subscribed before the fade is awaited, so a game that ends during it still gives the player
  // its parent back.
  onEndGame = gameRestarter->OnEndGame.Add([this] { RecoverPlayerParent(); });
  player->Teleport(transformToAttachPlayer);
  body->SetParent(transformToAttachPlayer, true);
  SwitchControllerCollider(false);
  if (Input::IGameMovementInputView* view = MovementView()) {
    Engine::Task<> hiding = view->Hide(token);
    try {
      co_await hiding;
    } catch (const Engine::OperationCanceled&) {
      // a cancelled fade stops where it is; the attachment still follows
    }
  }
  // The component can be destroyed while the fade is awaited; the flag and the hint zone are then
  // left alone.
  if (IsDestroyed()) co_return;
  transportingPlayer = true;
  if (Player::IPlayerMovement* movement = player->PlayerMovement())
    if (IA::IZoneDetector* zones = movement->ZoneDetector())
      if (IA::IHintTrigger* hint = zones->CurrentHintTrigger()) hint->DoOnExitZone();
}

// Ends a ride and does nothing when none is running. The player is moved to its new place first
// and only then returned to its earlier parent.
void AttachPlayerToTransformOnInteract::FreePlayer(Engine::Transform* transformWhereLeavePlayer) {
  if (!transportingPlayer) return;
  player->Teleport(transformWhereLeavePlayer);
  RecoverPlayerParent();
  SwitchControllerCollider(true);
  // No token is passed in here, so an empty one is used and no interaction can cancel the showing;
  // the call does not wait for it.
  if (Input::IGameMovementInputView* view = MovementView()) view->Show(Engine::CancellationToken{}).Forget();
  // Cleared last because RecoverPlayerParent reads the flag to decide about the collider.
  transportingPlayer = false;
}

// Runs from FreePlayer or from the end-of-game event, whichever comes first. Dropping the
// subscription keeps a later game end from setting the parent again after the player was freed.
void AttachPlayerToTransformOnInteract::RecoverPlayerParent() {
  if (Engine::Transform* body = player->PlayerTransform()) body->SetParent(parent.Get(), true);
  onEndGame.Reset();
  // The end of a game also gives the player's controller its collider back, so the next game
  // does not start with a player that falls through floors.
  if (transportingPlayer) SwitchControllerCollider(true);
}

void AttachPlayerToTransformOnInteract::Inject(Engine::Resolver& r) {
  player = &r.Resolve<Player::IPlayer>();
  gameInputControllerManager = &r.Resolve<Input::IGameInputControllerManager>();
  gameRestarter = &r.Resolve<Game::IGameRestarter>();
}

void AttachPlayerToTransformOnInteract::Reflect(Engine::TypeBuilder<AttachPlayerToTransformOnInteract>& t) {
  t.Field("transformToAttach", &AttachPlayerToTransformOnInteract::transformToAttach);
}

BRASK_REGISTER_COMPONENT(AttachPlayerToTransformOnInteract);

// Without a transition the teleport happens at once and nothing is paused.
Engine::Task<> InstantTeleportPlayerOnInteract::DoOnInteract(Engine::CancellationToken token) {
  if (!doTransition) {
    player->Teleport(targetTransform.Get());
    co_return;
  }
  // The pause is awaited before the cover starts, and the cover before the teleport, so the jump
  // happens behind a covered screen. The bool result of the pause is not used.
  Engine::Task<bool> pausing = pauseController->PauseGame(false, token);
  co_await pausing;
  Engine::Task<> covering = sceneTransitionView->Show(token);
  co_await covering;
  player->Teleport(targetTransform.Get());
  pauseController->UnpauseGame(true);
  sceneTransitionView->Hide(token).Forget();
}

void InstantTeleportPlayerOnInteract::Inject(Engine::Resolver& r) {
  player = &r.Resolve<Player::IPlayer>();
  pauseController = &r.Resolve<Game::IPauseController>();
  sceneTransitionView = &r.Resolve<Views::ISceneTransitionView>();
}

void InstantTeleportPlayerOnInteract::Reflect(Engine::TypeBuilder<InstantTeleportPlayerOnInteract>& t) {
  t.Field("targetTransform", &InstantTeleportPlayerOnInteract::targetTransform)
      .Field("doTransition", &InstantTeleportPlayerOnInteract::doTransition);
}

BRASK_REGISTER_COMPONENT(InstantTeleportPlayerOnInteract);

// Does nothing when the player has no movement. A speedModifier left unauthored is passed on as 0.
Engine::Task<> ChangePlayerSpeedOnInteract::DoOnInteract(Engine::CancellationToken) {
  if (Player::IPlayerMovement* movement = player->PlayerMovement()) movement->SetSpeedModifier(speedModifier);
  return Engine::Task<>::CompletedTask();
}

void ChangePlayerSpeedOnInteract::Inject(Engine::Resolver& r) {
  player = &r.Resolve<Player::IPlayer>();
}

void ChangePlayerSpeedOnInteract::Reflect(Engine::TypeBuilder<ChangePlayerSpeedOnInteract>& t) {
  t.Field("speedModifier", &ChangePlayerSpeedOnInteract::speedModifier);
}

BRASK_REGISTER_COMPONENT(ChangePlayerSpeedOnInteract);

Engine::Task<> ChangePlayerHeightOnInteract::DoOnInteract(Engine::CancellationToken) {
  player->SetHeightModifier(heightModifier);
  return Engine::Task<>::CompletedTask();
}

void ChangePlayerHeightOnInteract::Inject(Engine::Resolver& r) {
  player = &r.Resolve<Player::IPlayer>();
}

void ChangePlayerHeightOnInteract::Reflect(Engine::TypeBuilder<ChangePlayerHeightOnInteract>& t) {
  t.Field("heightModifier", &ChangePlayerHeightOnInteract::heightModifier);
}

BRASK_REGISTER_COMPONENT(ChangePlayerHeightOnInteract);

Engine::Task<> StunPlayerOnInteract::DoOnInteract(Engine::CancellationToken) {
  player->Stun();
  return Engine::Task<>::CompletedTask();
}

void StunPlayerOnInteract::Inject(Engine::Resolver& r) {
  player = &r.Resolve<Player::IPlayer>();
}

void StunPlayerOnInteract::Reflect(Engine::TypeBuilder<StunPlayerOnInteract>&) {}

BRASK_REGISTER_COMPONENT(StunPlayerOnInteract);

// The swapper is an authored reference, not an injected service, so this response needs no Inject
// and does nothing while the reference is unset.
Engine::Task<> SwapPlayerOnInteract::DoOnInteract(Engine::CancellationToken) {
  if (IPlayerSwapper* swapper = playerSwapper.Get()) swapper->SetCurrentPlayerID(swapToPlayerID);
  return Engine::Task<>::CompletedTask();
}

void SwapPlayerOnInteract::Reflect(Engine::TypeBuilder<SwapPlayerOnInteract>& t) {
  t.Field("swapToPlayerID", &SwapPlayerOnInteract::swapToPlayerID)
      .Field("playerSwapper", &SwapPlayerOnInteract::playerSwapper);
}

BRASK_REGISTER_COMPONENT(SwapPlayerOnInteract);

// The interaction's token goes along to the controller, while the returned task is already
// complete.
Engine::Task<> UseTeleportOnInteract::DoOnInteract(Engine::CancellationToken token) {
  if (IA::ILocationTrigger* zone = teleportZone.Get()) teleportZonesController->OnEnterZone(zone, token);
  return Engine::Task<>::CompletedTask();
}

void UseTeleportOnInteract::Inject(Engine::Resolver& r) {
  teleportZonesController = &r.Resolve<Environment::ITeleportZonesController>();
}

void UseTeleportOnInteract::Reflect(Engine::TypeBuilder<UseTeleportOnInteract>& t) {
  t.Field("teleportZone", &UseTeleportOnInteract::teleportZone);
}

BRASK_REGISTER_COMPONENT(UseTeleportOnInteract);

}  // namespace Orvalis::Game::Interaction
