/*
 * Runs one dummy animation from start to finish as a single coroutine. Play prepares the player
 * through the base class, waits for the camera to glide to this object, then switches the animator
 * on for the clip's length and hands over to EndAnimation. The camera's last pose becomes the base
 * class's end pose, so the player resumes where the view stopped.
 */
#include "player/animations/DummyAnimation.h"

#include "core/utils/ITimeAdapter.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/Animator.h"
#include "platform/core/Transform.h"
#include "platform/reflection/Reflection.h"
#include "player/IPlayer.h"
#include "player/camera/IPlayerCamera.h"
#include "player/camera/IPlayerCameraMovement.h"

namespace Orvalis::Game::Player {

void DummyAnimation::Awake() {
  if (auto* a = animator.Get()) a->SetEnabled(false);
}

Engine::Task<> DummyAnimation::Play(Engine::CancellationToken token) {
  Engine::Task<> prepared = PreparePlayerForAnimation(token);
  co_await prepared;
  IPlayerCamera* camera = player ? player->PlayerCamera() : nullptr;
  if (camera)
    if (IPlayerCameraMovement* rig = camera->CameraMovement()) {
      Engine::Task<> attached =
          rig->AttachToTransformAndCopy(&transform(), glm::vec3(0.0f), preparePlayerForAnimationTime, token);
      co_await attached;
      // The object can be destroyed during a wait, so members are not touched again until this is
      // checked.
      if (IsDestroyed()) co_return;
    }
  if (auto* a = animator.Get()) {
    a->SetEnabled(true);
    a->Rebind();
    if (customAnimation) a->Play(customAnimation->Name());
  }
  if (timeAdapter) {
    // Without a clip the wait is zero seconds long; without a time adapter there is none and the
    // end follows directly.
    Engine::Task<> clip = timeAdapter->Delay(Utils::TimeSpan(customAnimation ? customAnimation->Length() : 0.0), token);
    co_await clip;
    if (IsDestroyed()) co_return;
  }
  Engine::Task<> ended = EndAnimation(token);
  co_await ended;
  if (IsDestroyed()) co_return;
  if (auto* a = animator.Get()) {
    a->SetEnabled(false);
    a->Rebind();
  }
}

Engine::Task<> DummyAnimation::EndAnimation(Engine::CancellationToken token) {
  if (IPlayerCamera* camera = player ? player->PlayerCamera() : nullptr)
    if (Engine::Transform* view = camera->Transform()) {
      // The pose has to be taken before the base call, which frees the camera and then moves it to
      // this pose. Without a camera the pose set earlier stays.
      animationEndPosition = view->Position();
      animationEndRotation = view->EulerAngles();
    }
  return PlayAnimation::EndAnimation(token);
}

void DummyAnimation::Reflect(Engine::TypeBuilder<DummyAnimation>& t) {
  t.Base<PlayAnimation>()
      .Field("animator", &DummyAnimation::animator)
      .Field("customAnimation", &DummyAnimation::customAnimation);
}

BRASK_REGISTER_COMPONENT(DummyAnimation);

}  // namespace Orvalis::Game::Player
