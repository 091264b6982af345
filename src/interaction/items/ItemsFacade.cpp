/*
 * Fills a pool of item copies at the start of play and serves later requests from it by item name.
 * OnStartGame has the spawner build the pool, then initialises the locations, then draws places;
 * the order matters because placing takes copies from the finished pool and reads positions from
 * the prepared locations. The pool is a map from item name to entries, and an entry's isActive
 * flag marks a copy as taken. Later requests resolve the name to item data first and then go
 * through the same GetItem of the spawner.
 */
#include "interaction/items/ItemsFacade.h"

#include <fmt/format.h>

#include "core/utils/IOrvalisFactory.h"
#include "interaction/items/ItemDataAsset.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/math/Random.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"

namespace Orvalis::Game::Items::Spawn {

// Null when no asset is set or when the asset is not item data, so callers test the result.
Orvalis::Scriptables::Items::IItemData* ItemSpawnLocation::ItemData() const {
  return dynamic_cast<Orvalis::Scriptables::Items::IItemData*>(itemAsset.get());
}

void ItemSpawnLocation::GameInitialize() {
  auto* item = ItemData();
  if (!item) return;
  item->SetDevMode(false);
  for (auto* location : item->Locations())
    if (location) location->Initialize();
}

void ItemSpawnLocation::Reflect(Engine::TypeBuilder<ItemSpawnLocation>& t) {
  t.Field("itemAsset", &ItemSpawnLocation::itemAsset).Field("selected", &ItemSpawnLocation::selected);
}

}  // namespace Orvalis::Game::Items::Spawn

namespace Orvalis::Scriptables::Spawn {

void ItemSpawnDataAsset::Reflect(Engine::TypeBuilder<ItemSpawnDataAsset>& t) {
  t.Field("items", &ItemSpawnDataAsset::items).Field("sceneName", &ItemSpawnDataAsset::sceneName);
}

BRASK_REGISTER_ASSET(ItemSpawnDataAsset);

}  // namespace Orvalis::Scriptables::Spawn

namespace Orvalis::Game::Scene::Spawn {

using Orvalis::Scriptables::Items::IItemData;

void GamePlayItem::SetActive(bool value) {
  isActive = true;
  if (Engine::GameObject* copy = itemInstance.Get()) copy->SetActive(value);
}

// Keeps one slot per authored asset, null where the asset is not item data, so readers of Items()
// must skip nulls. The raw pointers stay valid because the shared pointers in items own the
// assets.
void ItemSourceService::Awake() {
  builtItems.clear();
  for (const auto& asset : items) builtItems.push_back(dynamic_cast<IItemData*>(asset.get()));
}

void ItemSourceService::Reflect(Engine::TypeBuilder<ItemSourceService>& t) { t.Field("items", &ItemSourceService::items); }

void ItemSpawnService::Inject(Engine::Resolver& r) { factory = &r.Resolve<Utils::IOrvalisFactory>(); }

// The returned reference points into the vector and holds only until the next copy is added to the
// same list, since growth may move the entries. The copy starts inactive with isActive false,
// which makes it free to take.
GamePlayItem& ItemSpawnService::MakeCopy(IItemData& item, std::vector<GamePlayItem>& list) {
  Engine::GameObject& copy = factory->InstantiatePrefab(*item.Prefab());
  GamePlayItem& entry = list.emplace_back();
  entry.itemInstance = &copy;
  copy.SetActive(false);
  return entry;
}

void ItemSpawnService::Spawn(ItemSourceService& source, const std::string& sceneName) {
  itemSourceService = &source;
  // Drops the records of the previous play; the objects themselves are not destroyed here.
  ItemInstances.clear();
  auto& runtime = Engine::Runtime::Current();
  Engine::Scene* target = sceneName.empty() ? nullptr : runtime.GetSceneByName(sceneName);
  // An empty name selects the active scene silently, while a name that is given but not loaded is
  // reported and then treated the same way.
  if (!sceneName.empty() && (!target || !target->IsLoaded()))
    Engine::Debug::LogWarning(fmt::format("ItemSpawnService: scene '{}' is not loaded; the items go to the active scene",
                                          sceneName));
  Engine::GameObject& root = target && target->IsLoaded() ? Engine::GameObject::CreateInScene(*target, "CurrentItems")
                                                          : Engine::GameObject::Create("CurrentItems");
  parent = &root;
  for (IItemData* item : source.Items()) {
    if (!item || !item->Prefab()) continue;
    // The entry is created even when StartItemAmount is 0, so GetItem can still make a copy of
    // that item on demand. An item without a prefab gets no entry, and GetItem returns null for
    // it. Items sharing a name share one list.
    auto& list = ItemInstances[item->Name()];
    for (std::int32_t i = 0; i < item->StartItemAmount(); ++i) MakeCopy(*item, list);
    for (GamePlayItem& entry : list)
      if (Engine::GameObject* copy = entry.itemInstance.Get()) copy->transform().SetParent(&root.transform(), true);
  }
}

// Takes the first entry that qualifies. With two copies of which the first is active,
// includeActive false yields the second and includeActive true yields the first. The result is
// null for a name that Spawn did not register.
Engine::GameObject* ItemSpawnService::GetItem(IItemData& item, bool active, bool includeActive) {
  auto found = ItemInstances.find(item.Name());
  if (found == ItemInstances.end()) return nullptr;
  GamePlayItem* taken = nullptr;
  for (GamePlayItem& entry : found->second) {
    if (!includeActive && entry.isActive) continue;
    taken = &entry;
    break;
  }
  if (!taken) {
    if (!item.Prefab()) return nullptr;
    // Adding to the list may move its entries, so the pointer is taken from the new entry and not
    // from one found earlier.
    taken = &MakeCopy(item, found->second);
    if (Engine::GameObject* root = parent.Get())
      if (Engine::GameObject* copy = taken->itemInstance.Get()) copy->transform().SetParent(&root->transform(), true);
  }
  // A copy taken with active false keeps isActive false, so the next such call finds the same copy
  // again.
  if (!taken->isActive && active) taken->SetActive(true);
  return taken->itemInstance.Get();
}

// The pointer goes stale when Spawn clears the map, and pointers to its elements already when
// GetItem adds a copy.
const std::vector<GamePlayItem>* ItemSpawnService::Instances(const std::string& itemName) const {
  auto found = ItemInstances.find(itemName);
  return found == ItemInstances.end() ? nullptr : &found->second;
}

// A reference that is unset or of the wrong type ends up null here, and then nothing is spawned or
// placed.
void ItemsFacade::OnStartGame() {
  auto* spawnData = dynamic_cast<Orvalis::Scriptables::Spawn::ItemSpawnDataAsset*>(itemsSpawnData.get());
  ItemSpawnService* spawner = itemsSpawnService.Get();
  ItemSourceService* source = itemsSourceService.Get();
  if (!spawnData || !spawner || !source) {
    Engine::Debug::LogError("No se ha encontrado el ItemSpawnerEditor");
    return;
  }
  spawner->Spawn(*source, spawnData->SceneName());
  // Must come before the loop below, which reads the positions that each location prepares in
  // Initialize.
  for (auto& entry : spawnData->Items()) entry.GameInitialize();
  for (IItemData* item : source->Items()) {
    if (!item || item->StartItemAmount() == 0) continue;
    const auto& locations = item->Locations();
    if (locations.empty()) continue;
    // The index needs a non-empty list, hence the check above: with 3 locations the call is
    // Range(0, 3) and the result must be 0, 1 or 2. A null slot that is drawn leaves the item
    // unplaced, with no second draw.
    auto* location = locations[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(locations.size())))];
    if (!location) continue;
    const auto& positions = location->ItemPositions();
    if (positions.empty()) continue;
    auto* position = positions[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(positions.size())))];
    if (position) SpawnItemForGameplay(*item, *position);
  }
}

// Asks for a copy not yet handed out and activates it, so the placed copy no longer counts as
// free. OnStartGame has already checked the spawner, which is used here without a test.
void ItemsFacade::SpawnItemForGameplay(IItemData& item, Orvalis::Scriptables::Spawn::IItemSpawnPositionData& position) {
  Engine::GameObject* copy = itemsSpawnService->GetItem(item, true, false);
  if (!copy) return;
  // The parent is set before the local position and rotation, which are then relative to the
  // holder. Without a holder the copy stays under the current root and the same values are
  // relative to that.
  if (Engine::GameObject* holder = position.GUID()) copy->transform().SetParent(&holder->transform(), true);
  copy->transform().SetLocalPosition(position.Position());
  copy->transform().SetLocalEulerAngles(position.Rotation());
}

// A linear search in authored order, so the first of several items with the same name wins.
IItemData* ItemsFacade::GetItem(const std::string& itemName) const {
  ItemSourceService* source = itemsSourceService.Get();
  if (!source) return nullptr;
  for (IItemData* item : source->Items())
    if (item && item->Name() == itemName) return item;
  return nullptr;
}

Engine::GameObject* ItemsFacade::GetGameplayItem(const std::string& itemName, bool activated, bool includeActive) {
  IItemData* item = GetItem(itemName);
  ItemSpawnService* spawner = itemsSpawnService.Get();
  if (!item || !spawner) return nullptr;
  return spawner->GetItem(*item, activated, includeActive);
}

void ItemsFacade::Reflect(Engine::TypeBuilder<ItemsFacade>& t) {
  t.Field("itemsSpawnService", &ItemsFacade::itemsSpawnService)
      .Field("itemsSourceService", &ItemsFacade::itemsSourceService)
      .Field("itemsSpawnData", &ItemsFacade::itemsSpawnData);
}

BRASK_REGISTER_COMPONENT(ItemSourceService);
BRASK_REGISTER_COMPONENT(ItemSpawnService);
BRASK_REGISTER_COMPONENT(ItemsFacade);

}  // namespace Orvalis::Game::Scene::Spawn
