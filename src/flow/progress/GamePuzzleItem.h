#pragma once
// A mission's puzzle as the level data gives it: the objects and interactables that enabling or
// disabling its mission switches, and the items it uses.
#include <memory>
#include <string>
#include <vector>

#include "flow/progress/IGamePuzzleItem.h"
#include "platform/core/Ref.h"

namespace Engine {
class DataAsset;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Orvalis::Game {

struct GamePuzzleItem final : IGamePuzzleItem {
  // Authored fields.
  std::string puzleName;
  std::vector<Engine::Ref<Engine::GameObject>> gameObjectsToSetActive;
  std::vector<Engine::Ref<Interaction::IInteractable>> interactables;
  std::vector<std::shared_ptr<Engine::DataAsset>> puzleItemsToUse;

  const std::string& PuzzleName() const override { return puzleName; }
  const std::vector<Engine::GameObject*>& GameObjectsToSetActive() const override { return builtObjects; }
  const std::vector<Scriptables::Items::IItemData*>& PuzleItemsToUse() const override { return builtItems; }
  const std::vector<Interaction::IInteractable*>& Interactables() const override { return builtInteractables; }
  // Rebuilds the three lists from the authored ones, in order; destroyed or unusable entries
  // are left out.
  void Init() override;

  static void Reflect(Engine::TypeBuilder<GamePuzzleItem>& t);

 private:
  std::vector<Engine::GameObject*> builtObjects;
  std::vector<Scriptables::Items::IItemData*> builtItems;
  std::vector<Interaction::IInteractable*> builtInteractables;
};

}  // namespace Orvalis::Game
