#pragma once
// The motion of the player's camera rig: the desired yaw and pitch, eased toward every frame the
// camera allows it (the body turns with the yaw at once), the look limits in force, and the
// three followers that carry the camera (smooth after the eye target or an attached transform,
// on a ragdoll bone, turned toward a transform).
#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "player/camera/IPlayerCameraMovement.h"

namespace Engine {
class CharacterController;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Orvalis::Game::Player {

class CameraParameters;

class PlayerCameraMovement final : public Engine::Component, public IPlayerCameraMovement {
 public:
  void SetDesiredRotation(glm::vec2 yawPitch) override { desiredRotation = yawPitch; }
  glm::vec2 DesiredRotation() const { return desiredRotation; }
  void ForceRotation() override;
  void StartSmoothCamera() override;

  Environment::FollowRagdoll* FollowRagdoll() const override { return followRagdoll.Get(); }
  Environment::LookAtTransform* LookAt() const override { return lookAt.Get(); }
  Environment::FollowTransformSmooth* FollowSmooth() const override { return followSmooth.Get(); }
  void LookAtTarget(Engine::Transform* target) override;
  Engine::Task<> AttachToTransform(Engine::Transform* transform, glm::vec3 offset, float attachTime,
                                   Engine::CancellationToken token) override;
  Engine::Task<> AttachToTransformAndCopy(Engine::Transform* transform, glm::vec3 offset, float attachTime,
                                          Engine::CancellationToken token) override;
  Engine::Task<> SetTransformToFollow(Engine::Transform* transform, glm::vec3 offset, float attachTime,
                                      Engine::CancellationToken token) override;
  void UpdateMovement() override;
  void SetCameraLimits(CameraParameters* parameters) override;

  // One frame of look input through the current limits: delta is (pitch input, yaw input).
  void Orbit(glm::vec2 delta);
  CameraParameters* CurrentLimits() const { return currentLimits.Get(); }
  Engine::CharacterController* Controller() const { return characterController.Get(); }

  static void Reflect(Engine::TypeBuilder<PlayerCameraMovement>& t);

 private:
  Engine::Ref<Environment::FollowTransformSmooth> followSmooth;  // authored
  glm::vec2 desiredRotation{0.0f};
  Engine::Ref<Environment::FollowRagdoll> followRagdoll;  // authored
  Engine::Ref<Environment::LookAtTransform> lookAt;       // authored
  Engine::Ref<Engine::Transform> cameraTransform;         // authored
  Engine::Ref<Engine::CharacterController> characterController;  // authored
  Engine::Ref<CameraParameters> walkCameraParams;  // authored
  Engine::Ref<CameraParameters> currentLimits;     // authored
};

}  // namespace Orvalis::Game::Player
