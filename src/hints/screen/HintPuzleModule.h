#pragma once
// The puzzle detail pane: the common sections plus the items and sub-puzzles the puzzle needs.
// Each refresh writes "Selected Puzle is <name>" as a debug line of the developer log.
#include "hints/screen/HintModuleBase.h"
#include "hints/screen/sections/HintLinkedViews.h"

namespace Orvalis::Data::Hints {
class IHintPuzleData;
}

namespace Orvalis::Views::Hints {

class HintPuzleModule final : public HintModuleBase, public IHintPuzleModule {
 public:
  // A record that is not a puzzle record is an error (std::invalid_argument).
  void UpdateData(Data::Hints::IHintData* data) override;
  Data::Hints::IHintPuzleData* PuzleData() const { return puzleData; }

  static void Reflect(Engine::TypeBuilder<HintPuzleModule>& t);

 protected:
  void Awake() override;

 private:
  Engine::Ref<HintItemsAndPuzlesView> itemsAndPuzlesView;
  Data::Hints::IHintPuzleData* puzleData = nullptr;
};

}  // namespace Orvalis::Views::Hints
