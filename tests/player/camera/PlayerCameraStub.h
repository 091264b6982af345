#pragma once
// A player camera that does nothing and looks nowhere: a test's double overrides only what its
// test reads (where the camera is, the engine camera that casts rays, the look input).
#include <glm/glm.hpp>

#include "player/camera/IPlayerCamera.h"

namespace Orvalis::Testing {

class PlayerCameraStub : public Game::Player::IPlayerCamera {
 public:
  Engine::Transform* Transform() const override { return nullptr; }
  void Free() override {}
  void StopCameraMovement() override {}
  bool CanLook() const override { return true; }
  void SetCanLook(bool) override {}
  void MoveCamera(Utils::BidimensionalInput) override {}
  Game::Player::IPlayerCameraMovement* CameraMovement() const override { return nullptr; }
  void SetCameraMovement(Game::Player::IPlayerCameraMovement*) override {}
  Engine::Camera* Camera() const override { return nullptr; }
  glm::vec3 GetCameraRotation() const override { return glm::vec3(0.0f); }
  void SetCameraRotation(glm::vec3) override {}
  void SetMainTargetPosition(glm::vec3) override {}
  void StartRagDollCamera() override {}
  void ShakeCameraStrong() override {}
  void ShakeCameraSoft() override {}
  float CameraFarClipPlane() const override { return 100.0f; }
  void SetCameraFarClipPlane(float) override {}
  float DefaultFarClipPlane() const override { return 100.0f; }
  void RestoreFarClipPlane() override {}
  void StartCamera() override {}
  void SetRenderItems(bool) override {}
  void SetStunedTransform(bool) override {}
};

}  // namespace Orvalis::Testing
