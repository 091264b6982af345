#pragma once
// The level's hint catalogue: the authored item and puzzle records, in the order of the hints
// screen's lists. Initialize turns them into the catalogue's lists, initializes every puzzle
// asset and works out which puzzles and items have requirements; it may be called again. A
// record without a usable asset is listed but gets nothing set.
#include <vector>

#include "core/data/hints/HintItemData.h"
#include "core/data/hints/HintPuzleData.h"
#include "hints/IHintsData.h"
#include "platform/level/assets/DataAsset.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Orvalis::Scriptables::Hints {

class HintsDataAsset final : public Engine::DataAsset, public IHintsData {
 public:
  const std::vector<Orvalis::Data::Hints::IHintData*>& Items() const override { return builtItems; }
  const std::vector<Orvalis::Data::Hints::IHintData*>& Puzles() const override { return builtPuzles; }
  void Initialize() override;

  // For catalogues made in code; the lists are built by the next Initialize.
  std::vector<Orvalis::Data::Hints::HintItemData>& ItemRecords() { return items; }
  std::vector<Orvalis::Data::Hints::HintPuzleData>& PuzleRecords() { return puzles; }

  static void Reflect(Engine::TypeBuilder<HintsDataAsset>& t);
  void OnLoaded() override;

 private:
  // An item is required when any puzzle of the catalogue lists that very asset.
  bool IsItemRequired(const Orvalis::Data::Hints::HintItemData& record) const;

  // Authored fields.
  std::vector<Orvalis::Data::Hints::HintItemData> items;
  std::vector<Orvalis::Data::Hints::HintPuzleData> puzles;

  // Built by Initialize, pointing into the authored lists.
  std::vector<Orvalis::Data::Hints::IHintData*> builtItems;
  std::vector<Orvalis::Data::Hints::IHintData*> builtPuzles;
};

}  // namespace Orvalis::Scriptables::Hints
