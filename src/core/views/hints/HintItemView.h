/*
 * Accepts a general hint record, checks that it describes an item, draws the entry from the item's
 * asset and leaves the record with the base class.
 */
#pragma once
// The hints screen's entry of an item; its record is an IHintItemData.
#include <stdexcept>

#include "core/data/hints/IHintItemData.h"
#include "core/views/hints/HintSelectableView.h"
#include "hints/IHintDataView.h"
#include "interaction/items/IItemData.h"

namespace Orvalis::Views {

class HintItemView : public HintSelectableView, public IHintItemView {
 public:
  Orvalis::Data::Hints::IHintItemData* ItemData() const override { return itemData; }
  void Initialize(Orvalis::Data::Hints::IHintData* record) override {
    auto* item = dynamic_cast<Orvalis::Data::Hints::IHintItemData*>(record);
    // A null record fails the cast as well, so it throws too, before anything in the entry has
    // changed.
    if (!item) throw std::invalid_argument(Name() + ": an item entry needs an item record");
    itemData = item;
    // A record without an asset is still accepted; the entry then keeps its authored icon and
    // text.
    if (const auto* asset = item->ItemData()) Present(*asset);
    SetData(record);
  }
  ISelectableHintView* Selectable() override { return this; }

  static void Reflect(Engine::TypeBuilder<HintItemView>& t) { t.Base<HintSelectableView>(); }

 private:
  Orvalis::Data::Hints::IHintItemData* itemData = nullptr;
};

}  // namespace Orvalis::Views
