/*
 * Finds the item interface on the authored asset by a run-time cast at each call; the record's
 * shared pointer keeps ownership.
 */
#include "core/data/hints/HintItemData.h"

#include "interaction/items/IItemData.h"

namespace Orvalis::Data::Hints {

Orvalis::Scriptables::Items::IItemData* HintItemData::ItemData() const {
  return dynamic_cast<Orvalis::Scriptables::Items::IItemData*>(itemData.get());
}

void HintItemData::Reflect(Engine::TypeBuilder<HintItemData>& t) {
  t.Field("itemData", &HintItemData::itemData).Base<HintRecord<IHintItemData>>();
}

}  // namespace Orvalis::Data::Hints
