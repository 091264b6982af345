#pragma once
// An entry of the hints screen's lists: the element's hint record, which the completed test of the
// hint progress record reads.
#include "core/ui/ISelectableView.h"

namespace Orvalis::Data::Hints {
class IHintData;
}

namespace Orvalis::Views {

class ISelectableHintView : public virtual Orvalis::UI::ISelectableView {
 public:
  // Null until the entry has been given its record.
  virtual Orvalis::Data::Hints::IHintData* Data() const = 0;
  virtual void SetData(Orvalis::Data::Hints::IHintData* value) = 0;
};

}  // namespace Orvalis::Views
