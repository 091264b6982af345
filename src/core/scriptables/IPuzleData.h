#pragma once
// A puzzle asset as the hint catalogue and the hints screen read it: its items, its sub-puzzles
// and the spawn locations it involves. The lists are built by Initialize; before the first call
// they are empty, and a sub-puzzle listed only inside another puzzle stays so until it is
// initialized itself.
#include <vector>

#include "core/scriptables/IAssetData.h"

namespace Orvalis::Scriptables::Items {
class IItemData;
}
namespace Orvalis::Scriptables::Spawn {
class ISpawnLocationData;
}

namespace Orvalis::Scriptables::Puzles {

// Virtual, so that an asset implementing this and IAssetData has one Name.
class IPuzleData : public virtual Orvalis::Scriptables::IAssetData {
 public:
  // Entries may be null (an empty or unusable authored entry). Valid until the next Initialize.
  virtual const std::vector<Orvalis::Scriptables::Items::IItemData*>& Items() const = 0;
  virtual const std::vector<IPuzleData*>& Puzles() const = 0;
  virtual const std::vector<Orvalis::Scriptables::Spawn::ISpawnLocationData*>& Locations() const = 0;
  // Rebuilds all three lists from the authored ones, in their order.
  virtual void Initialize() = 0;
};

}  // namespace Orvalis::Scriptables::Puzles
