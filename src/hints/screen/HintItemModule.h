#pragma once
// The item detail pane: the common sections plus the puzzles of the catalogue that need the item.
// Sections for which the item has nothing (no cheats, no locations, no puzzle needing it) hide.
#include "hints/screen/HintModuleBase.h"
#include "hints/screen/sections/HintLinkedViews.h"

namespace Orvalis::Data {
class IHintsMediator;
}
namespace Orvalis::Data::Hints {
class IHintItemData;
}

namespace Orvalis::Views::Hints {

class HintItemModule final : public HintModuleBase, public IHintItemModule {
 public:
  // A record that is not an item record is an error (std::invalid_argument).
  void UpdateData(Data::Hints::IHintData* data) override;
  Data::Hints::IHintItemData* ItemData() const { return itemData; }

  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<HintItemModule>& t);

 protected:
  void Awake() override;

 private:
  Engine::Ref<HintPuzlesView> puzlesView;
  Data::IHintsMediator* mediator = nullptr;  // injected
  Data::Hints::IHintItemData* itemData = nullptr;
};

}  // namespace Orvalis::Views::Hints
