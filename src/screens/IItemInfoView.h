#pragma once
// The label of a control scheme that shows the selected object's name; the control-scheme manager
// writes the name and shows and hides it.
#include <string>

#include "core/views/IWindow.h"

namespace Orvalis::Views {

class IItemInfoView : public virtual IGameView {
 public:
  virtual const std::string& ItemName() const = 0;
  virtual void SetItemName(std::string value) = 0;
};

}  // namespace Orvalis::Views
