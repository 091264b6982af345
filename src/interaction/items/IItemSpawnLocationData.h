#pragma once
// The positions authored for one item in one location of the level; at the start of play the items
// service draws one of them for the item.
#include <vector>

#include <glm/glm.hpp>

namespace Engine {
class GameObject;
}

namespace Orvalis::Scriptables::Spawn {

class ISpawnLocationData;
class IItemSpawnPositionData;

class IItemSpawnLocationData {
 public:
  virtual ~IItemSpawnLocationData() = default;
  virtual ISpawnLocationData* Location() const = 0;
  // The positions prepared for play by Initialize; empty before it.
  virtual const std::vector<IItemSpawnPositionData*>& ItemPositions() const = 0;
  // Authoring only, as are SetLocation and Clear.
  virtual void AddPosition(glm::vec3 position, glm::vec3 rotation, Engine::GameObject* holder) = 0;
  virtual void SetLocation(ISpawnLocationData* location) = 0;
  virtual void Clear() = 0;
  // Rebuilds ItemPositions from the authored positions, in order.
  virtual void Initialize() = 0;
  // The authored positions.
  virtual const std::vector<IItemSpawnPositionData*>& GetPositions() const = 0;
};

}  // namespace Orvalis::Scriptables::Spawn
