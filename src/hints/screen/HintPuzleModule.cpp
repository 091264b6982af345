/*
 * Fills the detail pane for a puzzle record and passes presses on its linked items and puzzles to
 * the screen. A refresh checks the record first, then stores the current name, and only then
 * updates the shared sections and the linked list.
 */
#include "hints/screen/HintPuzleModule.h"

#include <stdexcept>

#include "core/data/hints/IHintPuzleData.h"
#include "core/scriptables/IPuzleData.h"
#include "interaction/items/ISpawnLocationData.h"
#include "platform/core/Debug.h"
#include "platform/reflection/Reflection.h"

namespace Orvalis::Views::Hints {

void HintPuzleModule::Awake() {
  HintModuleBase::Awake();
  if (HintItemsAndPuzlesView* linked = itemsAndPuzlesView.Get()) {
    WireUnlock(linked);
    sectionSubscriptions +=
        linked->OnClickPuzleEvent.Add([this](Scriptables::Puzles::IPuzleData* puzle) { OnClickLinkedPuzleEvent.Raise(puzle); });
    sectionSubscriptions +=
        linked->OnClickItemEvent.Add([this](Scriptables::Items::IItemData* item) { OnClickLinkedItemEvent.Raise(item); });
  }
}

void HintPuzleModule::UpdateData(Data::Hints::IHintData* data) {
  auto* record = dynamic_cast<Data::Hints::IHintPuzleData*>(data);
  // A null record fails here too, since the cast of null gives null. Both checks come before any
  // member changes, so a rejected record leaves the pane's previous state in place.
  if (!record) throw std::invalid_argument(Name() + ": the puzzle pane needs a puzzle record");
  Scriptables::Puzles::IPuzleData* puzle = record->PuzleData();
  if (!puzle) throw std::invalid_argument(Name() + ": the puzzle record names no puzzle");
  puzleData = record;
  Engine::Debug::LogDebug("Selected Puzle is " + puzle->Name());
  currentHintElementName = puzle->Name();

  // Null locations are skipped: the list {A, null, B} gives two icons, and a list of nulls alone
  // gives none, which hides the locations section.
  std::vector<Engine::Sprite> icons;
  for (const auto* location : puzle->Locations())
    if (location) icons.emplace_back(location->Icon());
  UpdateSections(data, *puzle, icons);

  if (HintItemsAndPuzlesView* linked = itemsAndPuzlesView.Get()) {
    // One non-empty list is enough to show the section; it is hidden only when the puzzle has
    // neither items nor sub-puzzles.
    const bool any = !puzle->Items().empty() || !puzle->Puzles().empty();
    Show(linked, any);
    if (any) {
      linked->Initialize(data);
      linked->SetData(puzle->Items(), puzle->Puzles());
    }
  }
}

void HintPuzleModule::Reflect(Engine::TypeBuilder<HintPuzleModule>& t) {
  t.Base<HintModuleBase>().Field("itemsAndPuzlesView", &HintPuzleModule::itemsAndPuzlesView);
}

BRASK_REGISTER_COMPONENT(HintPuzleModule);

}  // namespace Orvalis::Views::Hints
