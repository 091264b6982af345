#pragma once
// The hint progress record: one entry per item and per puzzle, matched to its asset by the
// asset's Name. Entries are shared so that a caller holding one keeps it across appends.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/HintSaveInfo.h"
#include "core/data/IHintSaveBaseData.h"

namespace Orvalis::Data {

struct HintSaveItemData final : IHintSaveBaseData {
  std::string itemName;
  HintSaveItemInfo info;
};

struct HintSavePuzleData final : IHintSaveBaseData {
  std::string puzleName;
  HintSavePuzleInfo info;
};

struct HintSaveData {
  std::vector<std::shared_ptr<HintSaveItemData>> Items;
  std::vector<std::shared_ptr<HintSavePuzleData>> Puzles;

  // Compact JSON, members in declared order:
  // {"Items":[{"itemName":"..","info":{"dscUnlocked":false,...}}],"Puzles":[...]}
  std::string ToJson() const;
  // Nothing when the text is not a JSON object with both lists. Inside the lists, an entry that
  // is not an object is skipped and a missing or mistyped member reads as empty or false.
  static std::optional<HintSaveData> FromJson(std::string_view text);
};

}  // namespace Orvalis::Data
