#pragma once
// Editor-time preferences: where a play session started from the editor puts the player. The
// game itself never reads them.
#include <glm/glm.hpp>

namespace Orvalis::Scriptables {

class IEditorPreferences {
 public:
  virtual ~IEditorPreferences() = default;
  virtual bool Active() const = 0;
  virtual bool UseCustomSpawnPosition() const = 0;
  virtual void SetUseCustomSpawnPosition(bool value) = 0;
  virtual glm::vec3 PlayerStartPosition() const = 0;
  virtual void SetPlayerStartPosition(glm::vec3 value) = 0;
  virtual glm::vec3 PlayerStartEulerAngles() const = 0;
  virtual void SetPlayerStartEulerAngles(glm::vec3 value) = 0;
  virtual void SetActive(bool value) = 0;
};

}  // namespace Orvalis::Scriptables
