#pragma once
// Update tools of an on/off check box: one shows a sprite, the other a localization key on a
// label, by the check box's state. Either on a widget that is not a CheckBoxWidget says so on
// each update and changes nothing.
#include <string>

#include "platform/core/Ref.h"
#include "platform/ui/widgets/Sprite.h"
#include "screens/widgets/tools/OnUpdateWidget.h"

namespace Orvalis::UI::Widgets::Tools {

class WidgetUpdateSpriteOnCheckbox final : public OnUpdateWidget {
 public:
  void UpdateWidget() override;
  static void Reflect(Engine::TypeBuilder<WidgetUpdateSpriteOnCheckbox>& t);

 private:
  Engine::Ref<Engine::Image> image;
  Engine::Sprite selectedSprite;
  Engine::Sprite unselectedSprite;
};

class WidgetUpdateTextOnCheckbox final : public OnUpdateWidget {
 public:
  void UpdateWidget() override;
  static void Reflect(Engine::TypeBuilder<WidgetUpdateTextOnCheckbox>& t);

 private:
  Engine::Ref<Engine::Text> textMesh;
  std::string enabledKey;
  std::string disabledKey;
};

}  // namespace Orvalis::UI::Widgets::Tools
