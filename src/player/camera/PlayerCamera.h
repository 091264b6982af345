#pragma once
// The player's first-person camera: look permission and input, world rotations, the eye target,
// shakes, the far clip plane and background for the Darker option, the items camera, the
// stunned poses and the ragdoll view after a hit. Its rig eases the view in the late pass while
// looking is allowed. The rig is handed out from Awake, so parts that start first can use it.
#include <glm/glm.hpp>

#include "platform/core/math/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "player/camera/IPlayerCamera.h"

namespace Engine {
class Camera;
class CharacterController;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace Engine
namespace Orvalis::Data {
class ISettings;
}

namespace Orvalis::Game::Player {

class PlayerCameraMovement;

class PlayerCamera final : public Engine::Component, public IPlayerCamera {
 public:
  Engine::Transform* Transform() const override { return cameraTransform.Get(); }
  void Free() override;
  void StopCameraMovement() override { canLook = false; }
  bool CanLook() const override { return canLook; }
  void SetCanLook(bool value) override { canLook = value; }
  void MoveCamera(Orvalis::Utils::BidimensionalInput input) override;
  IPlayerCameraMovement* CameraMovement() const override { return cameraMovement; }
  void SetCameraMovement(IPlayerCameraMovement* value) override { cameraMovement = value; }

  Engine::Camera* Camera() const override { return cam.Get(); }
  glm::vec3 GetCameraRotation() const override;
  void SetCameraRotation(glm::vec3 angles) override;
  void SetMainTargetPosition(glm::vec3 localPosition) override;
  void StartRagDollCamera() override;
  void ShakeCameraStrong() override;
  void ShakeCameraSoft() override;
  float CameraFarClipPlane() const override;
  void SetCameraFarClipPlane(float value) override;
  float DefaultFarClipPlane() const override { return defaultFarClipPlane; }
  void RestoreFarClipPlane() override;
  void StartCamera() override;
  void SetRenderItems(bool value) override;
  void SetStunedTransform(bool standingUp) override;

  PlayerCameraMovement* Rig() const { return playerCameraMovement.Get(); }

  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<PlayerCamera>& t);

 protected:
  void Awake() override;
  void Start() override;
  void LateUpdate() override;

 private:
  Engine::Ref<Engine::Transform> cameraTransform;                 // authored
  Engine::Ref<Engine::CharacterController> characterController;  // authored
  Engine::Ref<Engine::Camera> cam;                                // authored
  Engine::Ref<Engine::Camera> itemsCamera;                        // authored
  Engine::Ref<Engine::Transform> stunedTransformStandUp;          // authored
  Engine::Ref<Engine::Transform> stunedTransformCrouch;           // authored
  bool canLook = true;
  IPlayerCameraMovement* cameraMovement = nullptr;
  float defaultFarClipPlane = 1000.0f;  // authored
  float darkerFarClipPlane = 30.0f;     // authored
  Engine::Color darkerBackgroundColor = Engine::Color::Black();  // authored
  Engine::Ref<PlayerCameraMovement> playerCameraMovement;        // authored
  Data::ISettings* settings = nullptr;                           // injected
};

}  // namespace Orvalis::Game::Player
