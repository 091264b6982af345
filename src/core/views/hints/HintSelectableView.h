#pragma once
// The base of the hints screen's list entries: a selectable entry that holds its element's hint
// record. The item and puzzle entries are told apart by their classes, HintItemView and
// HintPuzleView.
#include "core/ui/SelectableView.h"
#include "core/views/hints/ISelectableHintView.h"

namespace Orvalis::Views {

class HintSelectableView : public Orvalis::UI::SelectableView, public ISelectableHintView {
 public:
  Orvalis::Data::Hints::IHintData* Data() const override { return data; }
  void SetData(Orvalis::Data::Hints::IHintData* value) override { data = value; }

 private:
  Orvalis::Data::Hints::IHintData* data = nullptr;
};

}  // namespace Orvalis::Views
