#pragma once
// The settings screen as the main menu gives it out: its trap-skin switch, when the level has one.
namespace Orvalis::UI::Widgets {
class CustomCheckboxWidget;
}

namespace Orvalis::Views {

class ISettingsView {
 public:
  virtual ~ISettingsView() = default;

  // Null when the screen has no trap-skin switch.
  virtual UI::Widgets::CustomCheckboxWidget* TrapSkinWidget() const = 0;
};

}  // namespace Orvalis::Views
