#pragma once
// One item record of the hint catalogue: the item asset and what every record has (HintRecord).
// An item asset of the wrong kind reads as none.
#include <memory>

#include "core/data/hints/HintRecord.h"
#include "core/data/hints/IHintItemData.h"

namespace Orvalis::Data::Hints {

struct HintItemData final : HintRecord<IHintItemData> {
  std::shared_ptr<Engine::DataAsset> itemData;  // authored

  Orvalis::Scriptables::Items::IItemData* ItemData() const override;

  static void Reflect(Engine::TypeBuilder<HintItemData>& t);
};

}  // namespace Orvalis::Data::Hints
