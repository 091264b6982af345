#pragma once
// The trap-skin switch: a custom check box that decides by itself. A click flips its state,
// updates its image and raises OnUpdateValue.
#include "screens/widgets/CustomCheckboxWidget.h"

namespace Orvalis::UI::Widgets {

class SelectTrapSkinWidget final : public CustomCheckboxWidget {
 public:
  void OnChangeValue() override;
  void CheckboxClicked() override { OnChangeValue(); }

  static void Reflect(Engine::TypeBuilder<SelectTrapSkinWidget>& t);
};

}  // namespace Orvalis::UI::Widgets
