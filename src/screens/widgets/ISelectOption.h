#pragma once
// One option of an option-selection widget: it gets its selected and deselected look from the
// widget, and Dispose removes what it listens to (harmless to run twice).
namespace Orvalis::UI::Widgets {

class ISelectOption {
 public:
  virtual ~ISelectOption() = default;

  virtual void Dispose() = 0;
  virtual void Selected() = 0;
  virtual void Deselected() = 0;
};

}  // namespace Orvalis::UI::Widgets
