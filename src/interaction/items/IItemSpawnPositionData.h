#pragma once
// One position at which an item may be placed at the start of play, optionally under a holder
// object that may live in another scene.
#include <glm/glm.hpp>

namespace Engine {
class GameObject;
}

namespace Orvalis::Scriptables::Spawn {

class IItemSpawnPositionData {
 public:
  virtual ~IItemSpawnPositionData() = default;
  // Local to the holder, else to the items' root at the origin (so world values).
  virtual glm::vec3 Position() const = 0;
  // Local Euler angles in degrees.
  virtual glm::vec3 Rotation() const = 0;
  // The holder object while it is loaded; null when none is set or it is not loaded.
  virtual Engine::GameObject* GUID() const = 0;
  // Authoring only.
  virtual void SetData(glm::vec3 position, glm::vec3 rotation, Engine::GameObject* holder) = 0;
};

}  // namespace Orvalis::Scriptables::Spawn
