#pragma once
// Item data and its placement records. An item's Locations are its play positions, or its
// authoring ones while devMode is set (the first start of play clears it for the run). A position
// may name a holder object by its path in a loaded scene; placement then parents the copy to it.
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "interaction/items/IItemData.h"
#include "interaction/items/IItemSpawnLocationData.h"
#include "interaction/items/IItemSpawnPositionData.h"
#include "interaction/items/ISpawnLocationData.h"
#include "platform/level/assets/DataAsset.h"

namespace Engine {
class ObjectTemplate;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Orvalis::Scriptables::Spawn {

class SpawnLocationDataAsset final : public Engine::DataAsset, public ISpawnLocationData {
 public:
  static void Reflect(Engine::TypeBuilder<SpawnLocationDataAsset>& t);
  const std::string& Icon() const override { return icon; }
  const std::string& LocationName() const override { return locationName; }

 private:
  std::string locationName;
  std::string icon;
};

class ItemSpawnPositionData final : public IItemSpawnPositionData {
 public:
  static void Reflect(Engine::TypeBuilder<ItemSpawnPositionData>& t);
  glm::vec3 Position() const override { return position; }
  glm::vec3 Rotation() const override { return rotation; }
  // The loaded object whose path is the reference; null when none is set or none is loaded.
  Engine::GameObject* GUID() const override;
  void SetData(glm::vec3 position, glm::vec3 rotation, Engine::GameObject* holder) override;

 private:
  glm::vec3 position{0.0f};
  glm::vec3 rotation{0.0f};
  std::string guid;
};

class ItemSpawnLocationData final : public IItemSpawnLocationData {
 public:
  static void Reflect(Engine::TypeBuilder<ItemSpawnLocationData>& t);
  ItemSpawnLocationData() = default;
  ItemSpawnLocationData(const ItemSpawnLocationData& other);
  ItemSpawnLocationData& operator=(const ItemSpawnLocationData& other);

  ISpawnLocationData* Location() const override;
  const std::vector<IItemSpawnPositionData*>& ItemPositions() const override { return itemPositions; }
  void AddPosition(glm::vec3 position, glm::vec3 rotation, Engine::GameObject* holder) override;
  void SetLocation(ISpawnLocationData* location) override;
  void Clear() override;
  void Initialize() override;
  const std::vector<IItemSpawnPositionData*>& GetPositions() const override;

 private:
  std::shared_ptr<Engine::DataAsset> locationAsset;
  std::vector<ItemSpawnPositionData> positions;
  std::vector<IItemSpawnPositionData*> itemPositions;  // not stored: built by Initialize
  mutable std::vector<IItemSpawnPositionData*> authored;
};

}  // namespace Orvalis::Scriptables::Spawn

namespace Orvalis::Scriptables::Items {

class ItemDataAsset final : public Engine::DataAsset, public IItemData {
 public:
  static void Reflect(Engine::TypeBuilder<ItemDataAsset>& t);
  void OnLoaded() override;

  const std::string& Name() const override { return itemName; }
  const std::string& Description() const override { return itemDescription; }
  const std::string& Icon() const override { return icon; }
  bool HasCheats() const override { return hasCheats; }
  bool HasRequirements() const override { return hasRequirements; }
  void SetHasRequirements(bool value) override { hasRequirements = value; }

  std::int32_t StartItemAmount() const override { return startItemAmount; }
  bool DevMode() const override { return devMode; }
  void SetDevMode(bool value) override;
  const std::vector<Spawn::IItemSpawnLocationData*>& Locations() const override { return current; }
  Engine::ObjectTemplate* Prefab() const override { return prefab.get(); }
  void Initialize() override;
  void AddLocation() override;
  void RemoveLocation(Spawn::IItemSpawnLocationData* location) override;

 private:
  std::vector<Spawn::ItemSpawnLocationData>& CurrentList() { return devMode ? devLocations : locations; }
  void Rebuild();

  std::string itemName;
  std::string itemDescription;
  std::shared_ptr<Engine::ObjectTemplate> prefab;
  std::int32_t startItemAmount = 0;
  std::string icon;
  std::vector<Spawn::ItemSpawnLocationData> locations;
  std::vector<Spawn::ItemSpawnLocationData> devLocations;
  bool devMode = false;
  bool hasCheats = false;
  bool hasRequirements = false;

  std::vector<Spawn::IItemSpawnLocationData*> current;  // the list Locations designates
};

}  // namespace Orvalis::Scriptables::Items
