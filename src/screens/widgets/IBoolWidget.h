#pragma once
// A widget whose value is on or off.
#include "screens/widgets/IWidget.h"

namespace Orvalis::UI::Widgets {

class IBoolWidget : public virtual IWidget {
 public:
  virtual bool GetBool() const = 0;
  virtual void SetBool(bool value) = 0;
};

}  // namespace Orvalis::UI::Widgets
