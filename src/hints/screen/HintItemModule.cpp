/*
 * Fills the item pane from a hint record: it checks the record, gathers location icons for the
 * common sections, then searches the catalogue for puzzles that list the item. Awake connects the
 * linked puzzle view once, and UpdateData decides for each record whether that view is shown.
 */
#include "hints/screen/HintItemModule.h"

#include <algorithm>
#include <stdexcept>

#include "core/data/IHintsMediator.h"
#include "core/data/hints/IHintItemData.h"
#include "core/data/hints/IHintPuzleData.h"
#include "core/scriptables/IPuzleData.h"
#include "hints/IHintsData.h"
#include "interaction/items/IItemData.h"
#include "interaction/items/IItemSpawnLocationData.h"
#include "interaction/items/ISpawnLocationData.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"

namespace Orvalis::Views::Hints {

void HintItemModule::Inject(Engine::Resolver& resolver) {
  HintModuleBase::Inject(resolver);
  mediator = &resolver.Resolve<Data::IHintsMediator>();
}

void HintItemModule::Awake() {
  HintModuleBase::Awake();
  // The linked view is optional. Its clicks are raised again as this module's own event, so
  // listeners need not know the inner view.
  if (HintPuzlesView* linked = puzlesView.Get()) {
    WireUnlock(linked);
    sectionSubscriptions +=
        linked->OnClickPuzleEvent.Add([this](Scriptables::Puzles::IPuzleData* puzle) { OnClickedLinkedPuzleEvent.Raise(puzle); });
  }
}

void HintItemModule::UpdateData(Data::Hints::IHintData* data) {
  // A null record also fails this cast and throws. Both checks come before the members are
  // assigned, so a rejected record leaves itemData and the current element name unchanged.
  auto* record = dynamic_cast<Data::Hints::IHintItemData*>(data);
  if (!record) throw std::invalid_argument(Name() + ": the item pane needs an item record");
  Scriptables::Items::IItemData* item = record->ItemData();
  if (!item) throw std::invalid_argument(Name() + ": the item record names no item");
  itemData = record;
  currentHintElementName = item->Name();

  std::vector<Engine::Sprite> icons;
  for (const auto* location : item->Locations())
    if (location && location->Location()) icons.emplace_back(location->Location()->Icon());
  UpdateSections(data, *item, icons);

  std::vector<Scriptables::Puzles::IPuzleData*> needing;
  // Without a catalogue the list stays empty and the puzzle section is hidden below.
  if (Scriptables::Hints::IHintsData* catalogue = mediator->Source())
    for (Data::Hints::IHintData* entry : catalogue->Puzles()) {
      auto* puzleRecord = dynamic_cast<Data::Hints::IHintPuzleData*>(entry);
      Scriptables::Puzles::IPuzleData* puzle = puzleRecord ? puzleRecord->PuzleData() : nullptr;
      if (!puzle) continue;
      const auto& items = puzle->Items();
      // A catalogue entry is added at most once, even if its puzzle lists the item twice, and
      // catalogue order is kept.
      if (std::find(items.begin(), items.end(), item) != items.end()) needing.push_back(puzle);
    }
  if (HintPuzlesView* linked = puzlesView.Get()) {
    Show(linked, !needing.empty());
    // The view is initialized with the record before it receives its puzzles; with nothing to
    // list, both calls are skipped.
    if (!needing.empty()) {
      linked->Initialize(data);
      linked->SetPuzles(needing);
    }
  }
}

void HintItemModule::Reflect(Engine::TypeBuilder<HintItemModule>& t) {
  t.Base<HintModuleBase>().Field("puzlesView", &HintItemModule::puzlesView);
}

BRASK_REGISTER_COMPONENT(HintItemModule);

}  // namespace Orvalis::Views::Hints
