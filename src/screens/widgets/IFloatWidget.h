#pragma once
// A widget whose value is a number within its control's range.
#include "screens/widgets/IWidget.h"

namespace Orvalis::UI::Widgets {

class IFloatWidget : public virtual IWidget {
 public:
  virtual float GetFloat() const = 0;
};

}  // namespace Orvalis::UI::Widgets
