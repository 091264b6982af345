#pragma once
// An entry of the hints screen's lists: the element's hint record, which the completed test of the
// hint progress record reads; it tells the screen when it is selected and shows a completed mark.
#include "core/ui/ISelectableView.h"
#include "platform/core/Event.h"

namespace Orvalis::Data::Hints {
class IHintData;
}

namespace Orvalis::Views {

class ISelectableHintView : public virtual Orvalis::UI::ISelectableView {
 public:
  // Null until the entry has been given its record.
  virtual Orvalis::Data::Hints::IHintData* Data() const = 0;
  virtual void SetData(Orvalis::Data::Hints::IHintData* value) = 0;
  // Raised by every Select, with the entry.
  Engine::Event<ISelectableHintView*> OnSelectHintView;
  // Shows the completed mark, for good.
  virtual void SetCompleted() = 0;
};

}  // namespace Orvalis::Views
