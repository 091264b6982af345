#pragma once
// A widget whose value is a whole number (the chosen option's value).
#include <cstdint>

#include "screens/widgets/IWidget.h"

namespace Orvalis::UI::Widgets {

class IIntWidget : public virtual IWidget {
 public:
  virtual std::int32_t GetInt() const = 0;
  // Writes the value only: nothing is shown or raised until UpdateValue.
  virtual void SetInt(std::int32_t value) = 0;
};

}  // namespace Orvalis::UI::Widgets
