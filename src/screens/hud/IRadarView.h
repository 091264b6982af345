#pragma once
// The radars' HUD readout: the guided-to element's name, its distance and an up or down arrow.
// None of these shows or hides the view; the radars do that as a window.
#include <string>

#include "core/views/IWindow.h"

namespace Orvalis::Views {

class IRadarView : public virtual IGameView {
 public:
  virtual void HideDistance() = 0;
  virtual void HideHighIcon() = 0;
  // Metres with one decimal and "m" right after ("3.5m").
  virtual void SetDistance(float meters) = 0;
  virtual void SetDownIcon() = 0;
  // A localization key, shown localized.
  virtual void SetElementName(const std::string& elementName) = 0;
  virtual void SetUpIcon() = 0;
};

}  // namespace Orvalis::Views
