#pragma once
// Keeps its object smoothly on a target transform: by default on the camera's mount point (no
// offset, rotation left alone), or, once attached to another transform, on that transform plus an
// offset while turning toward its rotation. Attach forms glide there with a move tween first; a
// cancelled attach stops the glide where it is and completes as if it had ended.
#include <glm/glm.hpp>

#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/tween/Tween.h"

namespace Engine {
class Transform;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Orvalis::Game::Environment {

class FollowTransformSmooth final : public Engine::Component {
 public:
  float SmoothTime() const { return smoothTime; }
  void SetSmoothTime(float value) { smoothTime = value; }
  bool Attached() const { return attached; }
  Engine::Transform* CurrentTransformToFollow() const { return currentTransformToFollow.Get(); }
  Engine::Transform* TransformToFollow() const { return transformToFollow.Get(); }
  glm::vec3 FollowOffset() const { return followOffset; }

  // The local position of the default target, whichever target is followed now.
  void SetTransformToFollowPosition(glm::vec3 localPosition);
  Engine::Task<> AttachToTransform(Engine::Transform* transform, glm::vec3 offset, float seconds,
                                   Engine::CancellationToken token);
  // As AttachToTransform, without touching Attached.
  Engine::Task<> SetTransformToFollow(Engine::Transform* transform, glm::vec3 offset, float seconds,
                                      Engine::CancellationToken token);
  // As AttachToTransform, turning to the transform's rotation during the glide.
  Engine::Task<> AttachToTransformAndCopy(Engine::Transform* transform, glm::vec3 offset, float seconds,
                                          Engine::CancellationToken token);
  // Back to the default target; the offset is kept.
  void Disattach();
  // Onto the current target at once, facing its forward direction.
  void JumpToTarget();

  static void Reflect(Engine::TypeBuilder<FollowTransformSmooth>& t);

 protected:
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  Engine::Task<> Glide(Engine::Transform* transform, glm::vec3 offset, float seconds, bool copyRotation,
                       bool attach, Engine::CancellationToken token);

  Engine::Ref<Engine::Transform> transformToFollow;  // authored
  Engine::Ref<Engine::Transform> currentTransformToFollow;
  float smoothTime = 0.1f;  // authored
  glm::vec3 velocity{0.0f};
  glm::vec3 followOffset{0.0f};
  bool attached = false;
  Engine::TweenHandle rotationTween;  // the attached turn of this frame
};

}  // namespace Orvalis::Game::Environment
