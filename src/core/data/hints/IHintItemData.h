#pragma once
// The hint-catalogue record of an item: the hints screen's item entries and the item detail pane
// read the item asset through it.
#include "core/data/hints/IHintData.h"

namespace Orvalis::Scriptables::Items {
class IItemData;
}

namespace Orvalis::Data::Hints {

class IHintItemData : public IHintData {
 public:
  virtual Orvalis::Scriptables::Items::IItemData* ItemData() const = 0;
};

}  // namespace Orvalis::Data::Hints
