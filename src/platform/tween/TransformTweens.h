#pragma once
// Tween shortcuts of a Transform: moves, rotations, scales, shakes and punches. Each targets the
// transform (KillTweensOf(transform) finds it; destroying its object kills it) and reads its start
// when it starts, after its delay.
#include <memory>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Transform.h"
#include "platform/tween/Tweener.h"

namespace Engine {

// How a rotation tween reads its Euler angles (degrees).
enum class RotateMode {
  Fast,           // to that rotation the short way (never more than 180 degrees)
  FastBeyond360,  // each angle from the current one to the given one, so 720 turns twice
  WorldAxisAdd,   // by the angles about the parent's (world) axes, added to the start rotation
  LocalAxisAdd,   // by the angles about the transform's own axes
};

// World and local position.
std::shared_ptr<Tweener<glm::vec3>> DOMove(Transform& transform, glm::vec3 end, float duration);
std::shared_ptr<Tweener<float>> DOMoveX(Transform& transform, float end, float duration);
std::shared_ptr<Tweener<float>> DOMoveY(Transform& transform, float end, float duration);
std::shared_ptr<Tweener<float>> DOMoveZ(Transform& transform, float end, float duration);
std::shared_ptr<Tweener<glm::vec3>> DOLocalMove(Transform& transform, glm::vec3 end, float duration);
std::shared_ptr<Tweener<float>> DOLocalMoveX(Transform& transform, float end, float duration);
std::shared_ptr<Tweener<float>> DOLocalMoveY(Transform& transform, float end, float duration);
std::shared_ptr<Tweener<float>> DOLocalMoveZ(Transform& transform, float end, float duration);

// Rotation to Euler angles; with SetRelative the angles are added to the start angles (as
// FastBeyond360). Incremental loops repeat the same change.
TweenHandle DORotate(Transform& transform, glm::vec3 eulerDegrees, float duration, RotateMode mode = RotateMode::Fast);
TweenHandle DOLocalRotate(Transform& transform, glm::vec3 eulerDegrees, float duration,
                          RotateMode mode = RotateMode::Fast);
// To a rotation, the short way.
TweenHandle DORotateQuaternion(Transform& transform, glm::quat end, float duration);
TweenHandle DOLocalRotateQuaternion(Transform& transform, glm::quat end, float duration);
// Turns the forward axis toward a world point (as Transform::LookAt), the short way; the end
// rotation is taken when the tween starts. A point on the transform leaves the rotation as it is.
TweenHandle DOLookAt(Transform& transform, glm::vec3 worldPoint, float duration, glm::vec3 up = glm::vec3(0, 1, 0));

// Local scale.
std::shared_ptr<Tweener<glm::vec3>> DOScale(Transform& transform, glm::vec3 end, float duration);
std::shared_ptr<Tweener<glm::vec3>> DOScale(Transform& transform, float end, float duration);
std::shared_ptr<Tweener<float>> DOScaleX(Transform& transform, float end, float duration);
std::shared_ptr<Tweener<float>> DOScaleY(Transform& transform, float end, float duration);
std::shared_ptr<Tweener<float>> DOScaleZ(Transform& transform, float end, float duration);

// Shakes move the local position, rotation (strength in degrees) or scale around where it started
// along random directions drawn from Engine::Random when the shake starts (so a seed gives the
// same shake): `vibrato` swings per second, each turned by up to `randomness` degrees from the
// opposite of the previous one (0: back and forth on one line), shrinking to nothing when
// fadeOut, and back at the start at the end. Linear ease by default.
TweenHandle DOShakePosition(Transform& transform, float duration, glm::vec3 strength, int vibrato = 10,
                            float randomness = 90.0f, bool snapping = false, bool fadeOut = true);
TweenHandle DOShakePosition(Transform& transform, float duration, float strength = 1.0f, int vibrato = 10,
                            float randomness = 90.0f, bool snapping = false, bool fadeOut = true);
TweenHandle DOShakeRotation(Transform& transform, float duration, glm::vec3 strength, int vibrato = 10,
                            float randomness = 90.0f, bool fadeOut = true);
TweenHandle DOShakeScale(Transform& transform, float duration, glm::vec3 strength, int vibrato = 10,
                         float randomness = 90.0f, bool fadeOut = true);

// Punches swing the local position, rotation (degrees) or scale out by `punch` and back, along
// that one direction: `vibrato` swings per second, each smaller, the back swings scaled by
// `elasticity` (0..1: 0 never passes the start); back at the start at the end.
TweenHandle DOPunchPosition(Transform& transform, glm::vec3 punch, float duration, int vibrato = 10,
                            float elasticity = 1.0f, bool snapping = false);
TweenHandle DOPunchRotation(Transform& transform, glm::vec3 punch, float duration, int vibrato = 10,
                            float elasticity = 1.0f);
TweenHandle DOPunchScale(Transform& transform, glm::vec3 punch, float duration, int vibrato = 10,
                         float elasticity = 1.0f);

}  // namespace Engine
