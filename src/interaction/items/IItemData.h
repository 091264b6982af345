#pragma once
// One item's data asset: its name, icon and description for the hints screen, how many copies the
// items service makes at each start of play, where one may be placed and what to copy.
#include <cstdint>
#include <vector>

#include "core/scriptables/IAssetData.h"

namespace Engine {
class ObjectTemplate;
}
namespace Orvalis::Scriptables::Spawn {
class IItemSpawnLocationData;
}

namespace Orvalis::Scriptables::Items {

// Virtual, so that an asset implementing this and IAssetData has one Name.
class IItemData : public virtual Orvalis::Scriptables::IAssetData {
 public:
  virtual std::int32_t StartItemAmount() const = 0;
  // While set, Locations gives the authoring positions; the first start of play clears it.
  virtual bool DevMode() const = 0;
  virtual void SetDevMode(bool value) = 0;
  // Empty when the asset has no list. Valid until the list is replaced or changed.
  virtual const std::vector<Orvalis::Scriptables::Spawn::IItemSpawnLocationData*>& Locations() const = 0;
  // Null when the item has no template: it then gets no copies.
  virtual Engine::ObjectTemplate* Prefab() const = 0;
  // Authoring only, as are the two below: Initialize empties the list that Locations gives.
  virtual void Initialize() = 0;
  virtual void AddLocation() = 0;
  virtual void RemoveLocation(Orvalis::Scriptables::Spawn::IItemSpawnLocationData* location) = 0;
};

}  // namespace Orvalis::Scriptables::Items
