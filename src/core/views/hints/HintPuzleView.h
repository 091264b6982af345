/*
 * Accepts a general hint record, checks that it describes a puzzle and draws the entry from the
 * puzzle's asset. Selection is left to the base class, with a debug line added after it.
 */
#pragma once
// The hints screen's entry of a puzzle; its record is an IHintPuzleData. Its selection and
// unselection are written to the developer log.
#include <stdexcept>

#include "core/data/hints/IHintPuzleData.h"
#include "core/scriptables/IPuzleData.h"
#include "core/views/hints/HintSelectableView.h"
#include "hints/IHintDataView.h"
#include "platform/core/Debug.h"

namespace Orvalis::Views {

class HintPuzleView : public HintSelectableView, public IHintPuzleView {
 public:
  Orvalis::Data::Hints::IHintPuzleData* PuzleData() const override { return puzleData; }
  void Initialize(Orvalis::Data::Hints::IHintData* record) override {
    auto* puzle = dynamic_cast<Orvalis::Data::Hints::IHintPuzleData*>(record);
    // Reached for a null record as well as for one of another kind; the entry is still unchanged
    // at this point.
    if (!puzle) throw std::invalid_argument(Name() + ": a puzzle entry needs a puzzle record");
    puzleData = puzle;
    if (const auto* asset = puzle->PuzleData()) Present(*asset);
    SetData(record);
  }
  ISelectableHintView* Selectable() override { return this; }

  void Select() override {
    // The base raises the selection events first, so their listeners have run by the time the line
    // is logged.
    HintSelectableView::Select();
    Engine::Debug::LogDebug("Selected Puzle : " + AssetName());
  }
  void UnSelect() override {
    HintSelectableView::UnSelect();
    Engine::Debug::LogDebug("Unselected Puzle : " + AssetName());
  }

  static void Reflect(Engine::TypeBuilder<HintPuzleView>& t) { t.Base<HintSelectableView>(); }

 private:
  // Empty before Initialize and for a record without an asset, so selecting such an entry logs a
  // line without a name instead of failing.
  std::string AssetName() const {
    const auto* asset = puzleData ? puzleData->PuzleData() : nullptr;
    return asset ? asset->Name() : std::string();
  }

  Orvalis::Data::Hints::IHintPuzleData* puzleData = nullptr;
};

}  // namespace Orvalis::Views
