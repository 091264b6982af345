/*
 * Drives an object's pose from the fill of the hold image by running short tweens one after
 * another. DoOnInteractionBegin checks its references and starts Follow, a coroutine that reads
 * the fill, tweens to the matching pose, waits for that tween and then tests whether the hold is
 * over. Each pose is computed from the start pose captured at the beginning, so steps don't add up
 * and a falling fill brings the object back. References are checked again after each wait, since
 * objects can be destroyed meanwhile.
 */
#include "responses/begin/HoldFollowers.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "core/utils/extensions/DOTweenExtensions.h"
#include "core/views/ICanvasRoot.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/widgets/Image.h"

namespace Orvalis::Game::Interaction {

namespace {
constexpr float kStepSeconds = 0.2f;

float Fill(const Engine::Image& image) { return image.FillAmount(); }
// Exact comparison is intended for the two end values: a fill of 0.99 still counts as holding and
// gives another step.
bool HoldOver(float fill) { return fill == 0.0f || fill == 1.0f; }
}  // namespace

void MoveObjectOnHoldingInteractionBegin::Inject(Engine::Resolver& resolver) {
  holdingImage = resolver.Resolve<Views::ICanvasRoot>().HoldingInteractionImage();
}

void MoveObjectOnHoldingInteractionBegin::DoOnInteractionBegin() {
  if (!holdingImage || !objectTransform || !finalTransform) {
    Engine::Debug::LogWarning(gameObject().Name() + ": no hold image, object or end point to follow the hold with");
    return;
  }
  Follow().Forget();
}

Engine::Task<> MoveObjectOnHoldingInteractionBegin::Follow() {
  moving = true;
  // Captured once, before the first step moves the object; reading it inside the loop would make
  // each step start from the last one and lose the place to return to.
  const glm::vec3 origin = objectTransform->Position();
  while (moving) {
    Engine::Debug::Log("DOING LERP");
    Engine::Transform* object = objectTransform.Get();
    Engine::Transform* end = finalTransform.Get();
    if (!object || !end) co_return;
    const float fraction = std::clamp(Fill(*holdingImage), 0.0f, 1.0f);
    // The end is read anew at each step, so a moving end point is followed. With origin x = 2, end
    // x = 6 and a fill of 0.25, the step goes to 2 + 4 * 0.25 = 3.
    Engine::TweenHandle step = Engine::DOMove(*object, origin + (end->Position() - origin) * fraction, kStepSeconds)->Handle();
    co_await Utils::Extensions::DOTweenExtensions::DOAsync(step);
    // The component or its object may have gone during the wait, so this comes before any further
    // use of members.
    if (IsDestroyed() || !objectTransform) co_return;
    // Tested after the step, so at least one step runs even if the image is still at 0 when the
    // interaction begins.
    if (HoldOver(Fill(*holdingImage))) {
      moving = false;
      // The way back is not awaited: moving is already false while this last tween plays.
      Engine::DOMove(*objectTransform, origin, kStepSeconds);
    }
  }
}

void RotateObjectOnHoldingInteractionBegin::Inject(Engine::Resolver& resolver) {
  holdingImage = resolver.Resolve<Views::ICanvasRoot>().HoldingInteractionImage();
}

void RotateObjectOnHoldingInteractionBegin::DoOnInteractionBegin() {
  if (!holdingImage || !objectTransform) {
    Engine::Debug::LogWarning(gameObject().Name() + ": no hold image or object to follow the hold with");
    return;
  }
  Follow().Forget();
}

Engine::Task<> RotateObjectOnHoldingInteractionBegin::Follow() {
  moving = true;
  // The start angles must be in the same space, local or world, that turn uses below; mixing them
  // would make the object jump when it has a rotated parent.
  const glm::vec3 originAngles =
      doLocalRotation ? objectTransform->LocalEulerAngles() : objectTransform->EulerAngles();
  const glm::quat origin = Engine::Transform::EulerToQuat(originAngles);
  const glm::quat end = Engine::Transform::EulerToQuat(finalRotation);
  const auto turn = [this](Engine::Transform& object, glm::quat to) {
    return doLocalRotation ? Engine::DOLocalRotateQuaternion(object, to, kStepSeconds)
                           : Engine::DORotateQuaternion(object, to, kStepSeconds);
  };
  while (moving) {
    Engine::Transform* object = objectTransform.Get();
    if (!object) co_return;
    const float fraction = std::clamp(Fill(*holdingImage), 0.0f, 1.0f);
    // Slerp takes the shorter arc: from 0 to 270 degrees about one axis, a fill of 0.5 gives -45,
    // not 135.
    Engine::TweenHandle step = turn(*object, glm::slerp(origin, end, fraction));
    co_await Utils::Extensions::DOTweenExtensions::DOAsync(step);
    if (IsDestroyed() || !objectTransform) co_return;
    if (HoldOver(Fill(*holdingImage))) {
      moving = false;
      // Applies to both endings, an abandoned hold as well as a completed one. Without the flag
      // the object keeps the pose of its last step.
      if (resetOnComplete) turn(*objectTransform, origin);
    }
  }
}

void MoveObjectOnHoldingInteractionBegin::Reflect(Engine::TypeBuilder<MoveObjectOnHoldingInteractionBegin>& t) {
  t.Field("objectTransform", &MoveObjectOnHoldingInteractionBegin::objectTransform)
      .Field("finalTransform", &MoveObjectOnHoldingInteractionBegin::finalTransform);
}
void RotateObjectOnHoldingInteractionBegin::Reflect(Engine::TypeBuilder<RotateObjectOnHoldingInteractionBegin>& t) {
  t.Field("objectTransform", &RotateObjectOnHoldingInteractionBegin::objectTransform)
      .Field("finalRotation", &RotateObjectOnHoldingInteractionBegin::finalRotation)
      .Field("doLocalRotation", &RotateObjectOnHoldingInteractionBegin::doLocalRotation)
      .Field("resetOnComplete", &RotateObjectOnHoldingInteractionBegin::resetOnComplete);
}

BRASK_REGISTER_COMPONENT(MoveObjectOnHoldingInteractionBegin);
BRASK_REGISTER_COMPONENT(RotateObjectOnHoldingInteractionBegin);

}  // namespace Orvalis::Game::Interaction
