#pragma once
// A widget whose value is a text.
#include <string>

#include "screens/widgets/IWidget.h"

namespace Orvalis::UI::Widgets {

class IStringWidget : public virtual IWidget {
 public:
  virtual std::string GetString() const = 0;
};

}  // namespace Orvalis::UI::Widgets
