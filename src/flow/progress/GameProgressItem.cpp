/*
 * Turns the authored mission and puzzle data into the plain pointer lists that the interfaces hand
 * out, and describes the authored fields for reflection. Initialising a mission initialises its
 * puzzles too, so one call prepares the whole tree.
 */
#include "flow/progress/GameProgressItem.h"

#include "interaction/IInteractable.h"
#include "interaction/items/IItemData.h"
#include "platform/core/GameObject.h"
#include "platform/reflection/Reflection.h"

namespace Orvalis::Game {

void GamePuzzleItem::Init() {
  builtObjects.clear();
  for (const auto& object : gameObjectsToSetActive)
    if (object) builtObjects.push_back(object.Get());
  builtItems.clear();
  // The cast gives null both for an empty entry and for an asset that is no item. The pointers
  // kept do not own the assets; `puzleItemsToUse` does.
  for (const auto& asset : puzleItemsToUse)
    if (auto* item = dynamic_cast<Scriptables::Items::IItemData*>(asset.get())) builtItems.push_back(item);
  builtInteractables.clear();
  for (const auto& interactable : interactables)
    if (interactable) builtInteractables.push_back(interactable.Get());
}

void GamePuzzleItem::Reflect(Engine::TypeBuilder<GamePuzzleItem>& t) {
  t.Field("puzleName", &GamePuzzleItem::puzleName)
      .Field("gameObjectsToSetActive", &GamePuzzleItem::gameObjectsToSetActive)
      .Field("interactables", &GamePuzzleItem::interactables)
      .Field("puzleItemsToUse", &GamePuzzleItem::puzleItemsToUse);
}

void GameProgressItem::Init() {
  builtPuzzles.clear();
  for (GamePuzzleItem& puzzle : puzzles) {
    // Points into `puzzles` itself, so adding or removing puzzles makes this list invalid until
    // Init runs again.
    builtPuzzles.push_back(&puzzle);
    puzzle.Init();
  }
}

void GameProgressItem::Reflect(Engine::TypeBuilder<GameProgressItem>& t) {
  t.Field("chapterName", &GameProgressItem::chapterName)
      .Field("startLocation", &GameProgressItem::startLocation)
      .Field("startMessage", &GameProgressItem::startMessage)
      .Field("puzzles", &GameProgressItem::puzzles)
      .Field("achieventEventNamesOnStart", &GameProgressItem::achieventEventNamesOnStart);
}

}  // namespace Orvalis::Game
