/*
 * Links the catalogue's records to their assets and marks which puzzles and items have
 * requirements. Initialize handles the puzzles first and the items second, because an item's flag
 * comes from searching the lists that the puzzles have just built. The flags are set on the assets
 * themselves, not on the records. Loading only logs references of the wrong kind.
 */
#include "core/scriptables/hints/HintsDataAsset.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/scriptables/IPuzleData.h"
#include "hints/IPlayableCharacterDataAsset.h"
#include "interaction/items/IItemData.h"
#include "platform/core/Debug.h"
#include "platform/reflection/TypeRegistry.h"

namespace Orvalis::Scriptables::Hints {

using Orvalis::Data::Hints::HintItemData;
using Orvalis::Data::Hints::HintPuzleData;

void HintsDataAsset::Initialize() {
  builtItems.clear();
  // These point at the elements of the authored vector, so adding or removing records can leave
  // them dangling until Initialize runs again.
  for (HintItemData& record : items) builtItems.push_back(&record);

  builtPuzles.clear();
  for (HintPuzleData& record : puzles) {
    if (Puzles::IPuzleData* puzle = record.PuzleData()) {
      // Has to come before the flag below, which reads the lists this call builds. A puzzle with
      // no items but one sub-puzzle has requirements; one with both lists empty has none.
      puzle->Initialize();
      puzle->SetHasRequirements(!puzle->Items().empty() || !puzle->Puzles().empty());
    }
    builtPuzles.push_back(&record);
  }

  // After every puzzle has built its item list, so items listed only there are found.
  for (HintItemData& record : items)
    if (Items::IItemData* item = record.ItemData()) item->SetHasRequirements(IsItemRequired(record));
}

// Compares asset addresses, not names. The record must have a usable item, as the caller checks: a
// null item would match a null entry in a puzzle's list.
bool HintsDataAsset::IsItemRequired(const HintItemData& record) const {
  const Items::IItemData* item = record.ItemData();
  for (const HintPuzleData& puzleRecord : puzles) {
    const Puzles::IPuzleData* puzle = puzleRecord.PuzleData();
    if (!puzle) continue;
    const auto& needed = puzle->Items();
    if (std::find(needed.begin(), needed.end(), item) != needed.end()) return true;
  }
  return false;
}

void HintsDataAsset::OnLoaded() {
  auto report = [this](const char* field, size_t index, const char* member, const char* kind) {
    Engine::Debug::LogWarning(fmt::format("HintsDataAsset '{}': '{}[{}].{}' is not {}; it counts as none", Name(),
                                          field, index, member, kind));
  };
  for (size_t i = 0; i < items.size(); ++i) {
    // A reference that is set while its typed accessor gives null is of the wrong kind; an unset
    // one is not reported.
    if (items[i].itemData && !items[i].ItemData()) report("items", i, "itemData", "an item");
    if (items[i].playableCharacter && !items[i].Character()) report("items", i, "playableCharacter", "a character");
  }
  for (size_t i = 0; i < puzles.size(); ++i) {
    if (puzles[i].puzleData && !puzles[i].PuzleData()) report("puzles", i, "puzleData", "a puzzle");
    if (puzles[i].playableCharacter && !puzles[i].Character()) report("puzles", i, "playableCharacter", "a character");
  }
}

void HintsDataAsset::Reflect(Engine::TypeBuilder<HintsDataAsset>& t) {
  t.Field("items", &HintsDataAsset::items).Field("puzles", &HintsDataAsset::puzles);
}

BRASK_REGISTER_ASSET(HintsDataAsset);

}  // namespace Orvalis::Scriptables::Hints
