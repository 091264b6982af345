#pragma once
// The player's camera rig: its three followers, attaching the camera to a transform (catches,
// scripted animations, viewpoints), the per-frame easing and the look limits.
#include <glm/glm.hpp>

#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "player/camera/ICameraMovement.h"

namespace Engine {
class Transform;
}
namespace Orvalis::Game::Environment {
class FollowRagdoll;
class FollowTransformSmooth;
class LookAtTransform;
}  // namespace Orvalis::Game::Environment

namespace Orvalis::Game::Player {

class CameraParameters;

class IPlayerCameraMovement : public ICameraMovement {
 public:
  virtual Orvalis::Game::Environment::FollowRagdoll* FollowRagdoll() const = 0;
  virtual Orvalis::Game::Environment::LookAtTransform* LookAt() const = 0;
  virtual Orvalis::Game::Environment::FollowTransformSmooth* FollowSmooth() const = 0;
  // Gives the look-at follower this transform and switches it on.
  virtual void LookAtTarget(Engine::Transform* target) = 0;
  // Move to the transform's position plus the offset over attachTime seconds. The first stays
  // attached to it, the second also turns to its rotation, the third follows it unattached.
  virtual Engine::Task<> AttachToTransform(Engine::Transform* transform, glm::vec3 offset, float attachTime,
                                           Engine::CancellationToken token) = 0;
  virtual Engine::Task<> AttachToTransformAndCopy(Engine::Transform* transform, glm::vec3 offset,
                                                  float attachTime, Engine::CancellationToken token) = 0;
  virtual Engine::Task<> SetTransformToFollow(Engine::Transform* transform, glm::vec3 offset,
                                              float attachTime, Engine::CancellationToken token) = 0;
  // One frame of easing; the camera calls it in its late pass.
  virtual void UpdateMovement() = 0;
  // Null restores the walking limits and keeps the desired rotation; other limits centre the view.
  virtual void SetCameraLimits(CameraParameters* parameters) = 0;
};

}  // namespace Orvalis::Game::Player
