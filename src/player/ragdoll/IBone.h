#pragma once
// One physical bone of a ragdoll: recorded pose, kinematic switch and pushes.
#include <cstdint>

#include <glm/glm.hpp>

#include "platform/physics/Rigidbody.h"

namespace Engine {
class Transform;
}

namespace Orvalis::Game::Character {

enum class BoneType : std::int32_t { Head = 0, Body = 1 };

class IBone {
 public:
  virtual ~IBone() = default;
  virtual Engine::Transform* BoneTransform() const = 0;
  // Records the local pose, makes the body kinematic, tags the object "Body" on layer "Ragdoll".
  virtual void Initialize() = 0;
  // Kinematic again, back at the recorded local pose.
  virtual void RestoreBone() = 0;
  virtual void PushForce(glm::vec3 force, Engine::ForceMode mode) = 0;
  virtual bool Kinematic() const = 0;
  virtual void SetKinematic(bool value) = 0;
};

}  // namespace Orvalis::Game::Character
