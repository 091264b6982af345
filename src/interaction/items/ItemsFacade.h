#pragma once
// The items service. At every start of play it makes StartItemAmount inactive copies of each item
// under a fresh "CurrentItems" root, in the scene the spawn data names when that scene is loaded
// (the game scene, which takes them away when it unloads), and places one copy of each placeable
// item at a location and position drawn with the global random generator. Later it hands out
// copies by item name, making a new one only when the reserve is exhausted.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "interaction/items/IItemsFacade.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/level/assets/DataAsset.h"

namespace Engine {
template <class T>
class TypeBuilder;
}
namespace Orvalis::Utils {
class IOrvalisFactory;
}
namespace Orvalis::Scriptables::Items {
class IItemData;
class ItemDataAsset;
}  // namespace Orvalis::Scriptables::Items
namespace Orvalis::Scriptables::Spawn {
class IItemSpawnPositionData;
}

namespace Orvalis::Game::Items::Spawn {

// One item's entry in the spawn data; play only initialises its positions.
class ItemSpawnLocation {
 public:
  static void Reflect(Engine::TypeBuilder<ItemSpawnLocation>& t);
  Orvalis::Scriptables::Items::IItemData* ItemData() const;
  bool Selected() const { return selected; }
  void OnClick() { selected = !selected; }
  // Play positions from now on, each location's positions prepared.
  void GameInitialize();

 private:
  std::shared_ptr<Engine::DataAsset> itemAsset;
  bool selected = false;
};

}  // namespace Orvalis::Game::Items::Spawn

namespace Orvalis::Scriptables::Spawn {

class ItemSpawnDataAsset final : public Engine::DataAsset {
 public:
  static void Reflect(Engine::TypeBuilder<ItemSpawnDataAsset>& t);
  const std::string& SceneName() const { return sceneName; }
  std::vector<Game::Items::Spawn::ItemSpawnLocation>& Items() { return items; }
  Game::Items::Spawn::ItemSpawnLocation& AddItem() { return items.emplace_back(); }

 private:
  std::vector<Game::Items::Spawn::ItemSpawnLocation> items;
  std::string sceneName;
};

}  // namespace Orvalis::Scriptables::Spawn

namespace Orvalis::Game::Scene::Spawn {

// One scene copy of an item; once handed out it stays so.
struct GamePlayItem {
  Engine::Ref<Engine::GameObject> itemInstance;
  bool isActive = false;
  void SetActive(bool value);
};

class ItemSourceService final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<ItemSourceService>& t);
  const std::vector<Orvalis::Scriptables::Items::IItemData*>& Items() const { return builtItems; }

 protected:
  void Awake() override;

 private:
  std::vector<std::shared_ptr<Engine::DataAsset>> items;
  std::vector<Orvalis::Scriptables::Items::IItemData*> builtItems;
};

class ItemSpawnService final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<ItemSpawnService>&) {}
  void Inject(Engine::Resolver& resolver) override;

  // A fresh root in `sceneName` (when loaded, else the active scene) and every item's copies.
  void Spawn(ItemSourceService& source, const std::string& sceneName);
  Engine::GameObject* GetItem(Orvalis::Scriptables::Items::IItemData& item, bool active, bool includeActive);
  Engine::GameObject* Parent() const { return parent.Get(); }
  const std::vector<GamePlayItem>* Instances(const std::string& itemName) const;

 private:
  GamePlayItem& MakeCopy(Orvalis::Scriptables::Items::IItemData& item, std::vector<GamePlayItem>& list);

  Utils::IOrvalisFactory* factory = nullptr;  // injected
  ItemSourceService* itemSourceService = nullptr;
  std::map<std::string, std::vector<GamePlayItem>> ItemInstances;
  Engine::Ref<Engine::GameObject> parent;
};

class ItemsFacade final : public Engine::Component, public IItemsFacade {
 public:
  static void Reflect(Engine::TypeBuilder<ItemsFacade>& t);

  void OnStartGame() override;
  Orvalis::Scriptables::Items::IItemData* GetItem(const std::string& itemName) const override;
  Engine::GameObject* GetGameplayItem(const std::string& itemName, bool activated, bool includeActive) override;

 private:
  void SpawnItemForGameplay(Orvalis::Scriptables::Items::IItemData& item,
                            Orvalis::Scriptables::Spawn::IItemSpawnPositionData& position);

  Engine::Ref<ItemSpawnService> itemsSpawnService;
  Engine::Ref<ItemSourceService> itemsSourceService;
  std::shared_ptr<Engine::DataAsset> itemsSpawnData;
};

}  // namespace Orvalis::Game::Scene::Spawn
