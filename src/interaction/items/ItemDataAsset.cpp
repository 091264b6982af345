/*
 * Stores items' spawn locations and positions by value and hands them out as interface pointers.
 * The pointer lists are views into those vectors, so they are cleared or rebuilt when the vectors
 * change, because growth and erasure move the elements. A position keeps its holder as a path and
 * searches the loaded scenes on demand. A location needs Initialize before ItemPositions gives
 * anything, and again after its positions change.
 */
#include "interaction/items/ItemDataAsset.h"

#include <algorithm>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/core/ObjectTemplate.h"
#include "platform/reflection/Reflection.h"

namespace Orvalis::Scriptables::Spawn {

Engine::GameObject* ItemSpawnPositionData::GUID() const {
  if (guid.empty() || !Engine::Runtime::HasCurrent()) return nullptr;
  Engine::GameObject* found = nullptr;
  for (Engine::Scene* scene : Engine::Runtime::Current().LoadedScenes()) {
    for (Engine::GameObject* root : scene->GetRootGameObjects()) {
      root->VisitHierarchy([&](Engine::GameObject& go) {
        // The lambda cannot end the visit, so the test on found keeps the first object when
        // several share the path.
        if (!found && go.transform().Path() == guid) found = &go;
      });
      if (found) return found;
    }
  }
  return nullptr;
}

void ItemSpawnPositionData::SetData(glm::vec3 newPosition, glm::vec3 newRotation, Engine::GameObject* holder) {
  position = newPosition;
  rotation = newRotation;
  // Only the path is kept, so the holder must keep its name and place in the hierarchy for GUID to
  // find it again.
  guid = holder ? holder->transform().Path() : std::string();
}

// itemPositions is left empty, because its pointers would lead into the other object's positions.
// Declaring the copy operations also suppresses moves, so a vector of locations that reallocates
// copies them and loses their prepared lists too.
ItemSpawnLocationData::ItemSpawnLocationData(const ItemSpawnLocationData& other)
    : locationAsset(other.locationAsset), positions(other.positions) {}

ItemSpawnLocationData& ItemSpawnLocationData::operator=(const ItemSpawnLocationData& other) {
  locationAsset = other.locationAsset;
  positions = other.positions;
  itemPositions.clear();
  return *this;
}

ISpawnLocationData* ItemSpawnLocationData::Location() const {
  return dynamic_cast<ISpawnLocationData*>(locationAsset.get());
}

void ItemSpawnLocationData::AddPosition(glm::vec3 position, glm::vec3 rotation, Engine::GameObject* holder) {
  positions.emplace_back().SetData(position, rotation, holder);
  // Growing positions may reallocate it and leave these pointers dangling, so the list stays empty
  // until the next Initialize.
  itemPositions.clear();
}

void ItemSpawnLocationData::SetLocation(ISpawnLocationData* location) {
  // Aliasing an empty shared_ptr gives a pointer that owns nothing: the asset must be kept alive
  // elsewhere. A null location, or one that is not a DataAsset, stores null.
  locationAsset = std::shared_ptr<Engine::DataAsset>(std::shared_ptr<Engine::DataAsset>{},
                                                     dynamic_cast<Engine::DataAsset*>(location));
}

void ItemSpawnLocationData::Clear() {
  positions.clear();
  itemPositions.clear();
}

void ItemSpawnLocationData::Initialize() {
  itemPositions.clear();
  for (ItemSpawnPositionData& position : positions) itemPositions.push_back(&position);
}

const std::vector<IItemSpawnPositionData*>& ItemSpawnLocationData::GetPositions() const {
  // Each call refills the same member, so a reference from an earlier call shows the new contents.
  authored.clear();
  for (const ItemSpawnPositionData& position : positions)
    authored.push_back(const_cast<ItemSpawnPositionData*>(&position));
  return authored;
}

void SpawnLocationDataAsset::Reflect(Engine::TypeBuilder<SpawnLocationDataAsset>& t) {
  t.Field("locationName", &SpawnLocationDataAsset::locationName).Field("icon", &SpawnLocationDataAsset::icon);
}

void ItemSpawnPositionData::Reflect(Engine::TypeBuilder<ItemSpawnPositionData>& t) {
  t.Field("position", &ItemSpawnPositionData::position)
      .Field("rotation", &ItemSpawnPositionData::rotation)
      .Field("guid", &ItemSpawnPositionData::guid);
}

void ItemSpawnLocationData::Reflect(Engine::TypeBuilder<ItemSpawnLocationData>& t) {
  t.Field("locationAsset", &ItemSpawnLocationData::locationAsset).Field("positions", &ItemSpawnLocationData::positions);
}

BRASK_REGISTER_ASSET(SpawnLocationDataAsset);

}  // namespace Orvalis::Scriptables::Spawn

namespace Orvalis::Scriptables::Items {

// The pointer list is not a reflected field, so it has to be built once the stored lists are in
// place.
void ItemDataAsset::OnLoaded() { Rebuild(); }

void ItemDataAsset::Rebuild() {
  current.clear();
  for (Spawn::ItemSpawnLocationData& location : CurrentList()) current.push_back(&location);
}

void ItemDataAsset::SetDevMode(bool value) {
  // Set before Rebuild, since CurrentList picks the list by this flag.
  devMode = value;
  Rebuild();
}

void ItemDataAsset::Initialize() {
  Engine::Debug::Log("Initialize Item Asset " + itemName);
  // Empties just the list that devMode selects; the other keeps its locations.
  CurrentList().clear();
  Rebuild();
}

void ItemDataAsset::AddLocation() {
  CurrentList().emplace_back();
  Rebuild();
}

void ItemDataAsset::RemoveLocation(Spawn::IItemSpawnLocationData* location) {
  auto& list = CurrentList();
  // Entries are matched by address, so only a pointer taken from the current Locations finds one;
  // others, null included, change nothing.
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& entry) { return &entry == location; });
  if (it == list.end()) return;
  // Later entries shift down by copy assignment, which empties their ItemPositions. The caller's
  // pointer now designates the following entry, or the end.
  list.erase(it);
  Rebuild();
}

void ItemDataAsset::Reflect(Engine::TypeBuilder<ItemDataAsset>& t) {
  t.Field("itemName", &ItemDataAsset::itemName).Names(Engine::NameKind::LocalizationKey)
      .Field("itemDescription", &ItemDataAsset::itemDescription).Names(Engine::NameKind::LocalizationKey)
      .Field("prefab", &ItemDataAsset::prefab)
      .Field("startItemAmount", &ItemDataAsset::startItemAmount)
      .Field("icon", &ItemDataAsset::icon)
      .Field("locations", &ItemDataAsset::locations)
      .Field("devLocations", &ItemDataAsset::devLocations)
      .Field("devMode", &ItemDataAsset::devMode)
      .Field("hasCheats", &ItemDataAsset::hasCheats)
      .Field("HasRequirements", &ItemDataAsset::hasRequirements);
}

BRASK_REGISTER_ASSET(ItemDataAsset);

}  // namespace Orvalis::Scriptables::Items
