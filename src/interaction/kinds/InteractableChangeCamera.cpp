/*
 * Runs a viewing session in which the player looks through a limited, zoomed camera until they
 * leave, the token is cancelled or the game ends. The whole session is one coroutine: it changes
 * the camera and fog, shows the input view, waits on a shared completion source and then undoes
 * the changes. The viewing flag keeps a second session from starting while the first is suspended.
 */
#include "interaction/kinds/InteractableChangeCamera.h"

#include <exception>
#include <memory>

#include "core/data/ISettings.h"
#include "core/services/IGameRestarter.h"
#include "core/views/View.h"
#include "core/views/ViewExtensions.h"
#include "input/IGameInputControllerManager.h"
#include "input/ITelescopeInputView.h"
#include "platform/async/TaskCompletionSource.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"
#include "platform/render/Camera.h"
#include "platform/render/lighting/RenderSettings.h"
#include "player/IItemsGrabber.h"
#include "player/IPlayer.h"
#include "player/IPlayerCamera.h"
#include "player/IPlayerCameraMovement.h"
#include "player/camera/CameraParameters.h"
#include "player/followers/FollowTransformSmooth.h"

namespace Orvalis::Game::Interaction {

namespace {
constexpr float kNormalFieldOfView = 60.0f;
}

void InteractableChangeCamera::Inject(Engine::Resolver& resolver) {
  Interactable::Inject(resolver);
  gameInputControllerManager = &resolver.Resolve<Input::IGameInputControllerManager>();
  player = &resolver.Resolve<Player::IPlayer>();
  settings = &resolver.Resolve<Data::ISettings>();
  gameRestarter = resolver.TryResolve<IGameRestarter>();  // a bare scene has no games to end
}

Engine::Task<> InteractableChangeCamera::ItemResponseToInteraction(Engine::CancellationToken token) {
  if (viewing) {
    Engine::Debug::LogWarning(gameObject().Name() + ": already viewing; the request is ignored");
    co_return;
  }
  auto* view = Views::ViewExtensions::GetFirstViewOfType<Input::ITelescopeInputView>(
      gameInputControllerManager->GameInputViews());
  if (!view) co_return;
  Player::IPlayerCamera* camera = player->PlayerCamera();
  if (!camera) {
    Engine::Debug::LogWarning(gameObject().Name() + ": the player has no camera to look through");
    co_return;
  }
  // Set after the early exits, so a refused request does not block later ones.
  viewing = true;

  // Completed with true by the leave, with false when the token is cancelled.
  auto done = std::make_shared<Engine::TaskCompletionSource<bool>>();
  Player::IPlayerCameraMovement* movement = camera->CameraMovement();
  Engine::Camera* lens = camera->Camera();
  if (movement) movement->SetCameraLimits(camLimits.Get());
  if (lens) lens->SetFieldOfView(desiredFov);
  camera->SetCameraFarClipPlane(camera->DefaultFarClipPlane());
  // Remembered for the whole session, so fog is switched back on only if this session switched it
  // off, even if the setting changes meanwhile.
  const bool fogRemoved = removeFog && settings->Darker();
  if (fogRemoved) Engine::RenderSettings::SetFog(false);
  // Whichever of leave, cancellation and game end comes first decides the result, as TrySetResult
  // ignores later attempts. The handlers share ownership of the source.
  Engine::Subscription leave = view->OnLeave.Add([view, done, token] {
    done->TrySetResult(true);
    view->Hide(token).Forget();
  });
  Engine::CancellationTokenRegistration cancelled = token.Register([done] { done->TrySetResult(false); });
  Engine::Subscription gameEnded;
  if (gameRestarter) gameEnded = gameRestarter->OnEndGame.Add([done] { done->TrySetResult(false); });

  // An exception is held until the camera has been restored, so success and failure share one
  // cleanup path.
  std::exception_ptr failure;
  try {
    Player::IItemsGrabber* grabber = player->ItemsGrabber();
    if (dropItem && grabber && grabber->CarryingItem()) co_await grabber->DropItem();
    // Cancellation is tested again before each step because the waits before it may have let it
    // happen.
    if (changeCameraPosition && movement && !token.IsCancellationRequested())
      co_await movement->SetTransformToFollow(cameraPosition.Get(), glm::vec3(0.0f), 0.15f, token);
    if (!token.IsCancellationRequested()) co_await view->Show(token);
    Engine::Task<bool> left = done->Task();
    co_await left;
    // The leave handler has already hidden the view when the result is true. Otherwise it is
    // hidden here with an empty token, since the session's own token may be cancelled.
    if (!left.Result()) view->Hide(Engine::CancellationToken{}).Forget();
  } catch (...) {
    failure = std::current_exception();
    view->Hide(Engine::CancellationToken{}).Forget();
  }
  // The handlers are detached before the state is restored, so none of them outlives the session.
  cancelled.Dispose();
  gameEnded.Reset();
  leave.Reset();
  if (movement) {
    movement->SetCameraLimits(nullptr);
    if (auto* follower = movement->FollowSmooth()) follower->Disattach();
  }
  // The lens goes to the fixed 60, not to a value read on entry.
  if (lens) lens->SetFieldOfView(kNormalFieldOfView);
  camera->RestoreFarClipPlane();
  if (fogRemoved) Engine::RenderSettings::SetFog(true);
  // Cleared before the rethrow, so a failed session can be started again.
  viewing = false;
  if (failure) std::rethrow_exception(failure);
}

void InteractableChangeCamera::Reflect(Engine::TypeBuilder<InteractableChangeCamera>& t) {
  t.Base<Interactable>()
      .Field("camLimits", &InteractableChangeCamera::camLimits)
      .Field("changeCameraPosition", &InteractableChangeCamera::changeCameraPosition)
      .Field("cameraPosition", &InteractableChangeCamera::cameraPosition)
      .Field("dropItem", &InteractableChangeCamera::dropItem)
      .Field("removeFog", &InteractableChangeCamera::removeFog)
      .Field("desiredFov", &InteractableChangeCamera::desiredFov);
}

BRASK_REGISTER_COMPONENT(InteractableChangeCamera);

}  // namespace Orvalis::Game::Interaction
