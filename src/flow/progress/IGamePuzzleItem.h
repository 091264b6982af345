#pragma once
// A puzzle of a mission: what enabling or disabling the mission switches on or off. The lists
// are empty until Init builds them from the level data.
#include <string>
#include <vector>

namespace Engine {
class GameObject;
}
namespace Orvalis::Scriptables::Items {
class IItemData;
}
namespace Orvalis::Game::Interaction {
class IInteractable;
}

namespace Orvalis::Game {

class IGamePuzzleItem {
 public:
  virtual ~IGamePuzzleItem() = default;
  virtual const std::string& PuzzleName() const = 0;
  virtual const std::vector<Engine::GameObject*>& GameObjectsToSetActive() const = 0;
  virtual const std::vector<Scriptables::Items::IItemData*>& PuzleItemsToUse() const = 0;
  virtual const std::vector<Interaction::IInteractable*>& Interactables() const = 0;
  virtual void Init() = 0;
};

}  // namespace Orvalis::Game
