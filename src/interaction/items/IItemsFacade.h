#pragma once
// The items service: it knows every item of the level, places them at each start of play and hands
// out scene copies by item name (crafting results, revealed items, cheats, condition feedback).
#include <string>

namespace Engine {
class GameObject;
}
namespace Orvalis::Scriptables::Items {
class IItemData;
}

namespace Orvalis::Game::Scene::Spawn {

class IItemsFacade {
 public:
  virtual ~IItemsFacade() = default;
  // Once per start of play, after the restarter's OnStartGame: makes every item's copies and places
  // one copy of each placeable item.
  virtual void OnStartGame() = 0;
  // By exact name; null when no item has it.
  virtual Orvalis::Scriptables::Items::IItemData* GetItem(const std::string& itemName) const = 0;
  // A copy not yet handed out (with includeActive, the first copy, normally the placed one), made
  // anew when the reserve is exhausted; activated when asked. Null when the item is not in the level.
  virtual Engine::GameObject* GetGameplayItem(const std::string& itemName, bool activated,
                                              bool includeActive) = 0;
};

}  // namespace Orvalis::Game::Scene::Spawn
