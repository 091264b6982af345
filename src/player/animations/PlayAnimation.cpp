/*
 * Takes the player out of the user's hands for a scripted animation and gives it back afterwards.
 * A derived class calls PreparePlayerForAnimation, runs its own movement and then awaits
 * EndAnimation, which reads the end pose from the shared fields, so the pose must be set by then.
 * Both halves change posture through SetPosture, which drives the current input scheme's controls.
 * The player, input manager and time adapter come from Inject; without a player both halves do
 * nothing, and the other two may be null.
 */
#include "player/animations/PlayAnimation.h"

#include <cmath>

#include "core/utils/ITimeAdapter.h"
#include "input/IGameInputController.h"
#include "input/IGameInputControllerManager.h"
#include "input/IGameInputView.h"
#include "platform/core/Transform.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"
#include "player/IPlayer.h"
#include "player/camera/IPlayerCamera.h"
#include "player/camera/IPlayerCameraMovement.h"
#include "player/movement/IPlayerMovement.h"

namespace Orvalis::Game::Player {

namespace {

// An angle in (-180, 180].
float Signed(float degrees) {
  // fmod keeps the sign of its input, so the result lies between -360 and 360 and one correction
  // is enough. 350 becomes -10, -190 becomes 170, and -180 becomes 180 because the lower bound is
  // excluded.
  float a = std::fmod(degrees, 360.0f);
  if (a > 180.0f) a -= 360.0f;
  if (a <= -180.0f) a += 360.0f;
  return a;
}

}  // namespace

void PlayAnimation::Inject(Engine::Resolver& resolver) {
  Inject(resolver.TryResolve<IPlayer>(), resolver.TryResolve<Input::IGameInputControllerManager>(),
         resolver.TryResolve<Utils::ITimeAdapter>());
}

void PlayAnimation::Inject(IPlayer* p, Input::IGameInputControllerManager* input, Utils::ITimeAdapter* time) {
  player = p;
  gameInputControllerManager = input;
  timeAdapter = time;
}

void PlayAnimation::SetFlags(Flags flags) {
  startStandup = flags.startStandup;
  endStandup = flags.endStandup;
  blockPlayerMoveOnStart = flags.blockPlayerMoveOnStart;
  blockPlayerLookOnStart = flags.blockPlayerLookOnStart;
  unblockPlayerMoveOnEnd = flags.unblockPlayerMoveOnEnd;
  unblockPlayerLookOnEnd = flags.unblockPlayerLookOnEnd;
}

void PlayAnimation::SetPosture(bool standUp) {
  Input::IGameInputController* scheme =
      gameInputControllerManager ? gameInputControllerManager->GameInputController() : nullptr;
  if (!scheme || !player) return;
  Input::IGameInputView* control = nullptr;
  // A control is forced only when the posture has to change; if the player already stands and
  // should stand, nothing is pressed.
  if (!player->IsStanding() && standUp) control = scheme->StandUpInputView();
  else if (player->IsStanding() && !standUp) control = scheme->BendDownInputView();
  if (control) control->ForceAction();
}

Engine::Task<> PlayAnimation::PreparePlayerForAnimation(Engine::CancellationToken token) {
  if (!player) return Engine::Task<>::CompletedTask();
  // Catching is switched off before anything else changes and switched on again as the last step
  // of EndAnimation, so the player cannot be caught in between.
  player->SetCanBeCatched(false);
  Input::IGameInputController* scheme =
      gameInputControllerManager ? gameInputControllerManager->GameInputController() : nullptr;
  if (scheme)
    if (Input::IGameInputView* pause = scheme->PauseGameInputView()) pause->Hide(token).Forget();
  // What was blocked here is not remembered. The end goes by its own flags, so blocking movement
  // at the start without unblockPlayerMoveOnEnd leaves the player unable to move afterwards.
  if (blockPlayerMoveOnStart && player->CanMove()) player->SetCanMove(false);
  if (blockPlayerLookOnStart && player->CanLook()) player->SetCanLook(false);
  if (IPlayerMovement* movement = player->PlayerMovement()) movement->StopMovement();
  if (IPlayerCamera* camera = player->PlayerCamera()) camera->StopCameraMovement();
  SetPosture(startStandup);
  if (gameInputControllerManager) gameInputControllerManager->ForceHide();
  return Engine::Task<>::CompletedTask();
}

Engine::Task<> PlayAnimation::EndAnimation(Engine::CancellationToken token) {
  if (!player) co_return;
  IPlayerCamera* camera = player->PlayerCamera();
  // The camera is released before the capsule and the view are placed, so it is no longer attached
  // to the animation's anchor when the pose is written.
  if (camera) camera->Free();
  if (IPlayerMovement* movement = player->PlayerMovement())
    movement->SetCharacterControllerPositionAndRotation(animationEndPosition, animationEndRotation);
  if (camera) {
    if (Engine::Transform* view = camera->Transform()) {
      view->SetPosition(animationEndPosition);
      view->SetEulerAngles(animationEndRotation);
    }
    if (IPlayerCameraMovement* rig = camera->CameraMovement()) {
      // The rotation is read back after the view has been turned, so the look starts from the end
      // pose. The rig takes yaw first, then pitch, hence y before x.
      const glm::vec3 read = camera->GetCameraRotation();
      rig->SetDesiredRotation({read.y, Signed(read.x)});
    }
  }
  if (timeAdapter) {
    // The delay is given no token, so cancelling does not shorten it.
    Engine::Task<> settle = timeAdapter->Delay(100);
    co_await settle;
    if (IsDestroyed()) co_return;
  }
  SetPosture(endStandup);
  if (unblockPlayerMoveOnEnd && !player->CanMove()) {
    player->SetCanMove(true);
    if (gameInputControllerManager) {
      Engine::Task<> shown = gameInputControllerManager->Show(token);
      // Look, the pause button and catchability wait until the controls have been shown. The
      // object may be gone after that wait, so it is checked again.
      co_await shown;
      if (IsDestroyed()) co_return;
    }
  }
  if (unblockPlayerLookOnEnd && !player->CanLook()) player->SetCanLook(true);
  if (Input::IGameInputController* scheme =
          gameInputControllerManager ? gameInputControllerManager->GameInputController() : nullptr)
    if (Input::IGameInputView* pause = scheme->PauseGameInputView()) pause->Show(token).Forget();
  player->SetCanBeCatched(true);
}

void PlayAnimation::Reflect(Engine::TypeBuilder<PlayAnimation>& t) {
  t.Field("animationEndPosition", &PlayAnimation::animationEndPosition)
      .Field("animationEndRotation", &PlayAnimation::animationEndRotation)
      .Field("startStandup", &PlayAnimation::startStandup)
      .Field("endStandup", &PlayAnimation::endStandup)
      .Field("preparePlayerForAnimationTime", &PlayAnimation::preparePlayerForAnimationTime)
      .Field("blockPlayerMoveOnStart", &PlayAnimation::blockPlayerMoveOnStart)
      .Field("blockPlayerLookOnStart", &PlayAnimation::blockPlayerLookOnStart)
      .Field("unblockPlayerMoveOnEnd", &PlayAnimation::unblockPlayerMoveOnEnd)
      .Field("unblockPlayerLookOnEnd", &PlayAnimation::unblockPlayerLookOnEnd);
}

}  // namespace Orvalis::Game::Player
