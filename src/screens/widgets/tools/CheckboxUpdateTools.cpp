/*
 * Both tools pick one of two authored looks by the check box's on/off value. The update base calls
 * UpdateWidget, which has AsCheckBox narrow the plain widget to a check box and then writes the
 * chosen sprite or key to its target. The value is read anew on each call, so nothing is cached
 * between updates.
 */
#include "screens/widgets/tools/CheckboxUpdateTools.h"

#include <fmt/format.h>

#include "platform/core/Debug.h"
#include "platform/localization/LocalizedText.h"
#include "platform/reflection/Reflection.h"
#include "platform/ui/widgets/Image.h"
#include "platform/ui/widgets/Text.h"
#include "screens/widgets/CheckBoxWidget.h"

namespace Orvalis::UI::Widgets::Tools {
namespace {
// Null comes back in two cases: silently when no widget is set, since the base already warns of
// that in Awake, and with a warning when the widget is of another type.
const CheckBoxWidget* AsCheckBox(const Engine::Component& tool, Widgets::Widget* widget) {
  auto* box = dynamic_cast<const CheckBoxWidget*>(widget);
  if (widget && !box) Engine::Debug::LogWarning(fmt::format("{}: its widget is not a check box; nothing changes", tool.Name()));
  return box;
}
}  // namespace

void WidgetUpdateSpriteOnCheckbox::UpdateWidget() {
  // The check box is tested before the target, so a wrong widget is reported even when no image is
  // set.
  const CheckBoxWidget* box = AsCheckBox(*this, TheWidget());
  Engine::Image* target = image.Get();
  if (!box || !target) return;
  target->SetSprite(box->GetBool() ? selectedSprite : unselectedSprite);
}

void WidgetUpdateTextOnCheckbox::UpdateWidget() {
  const CheckBoxWidget* box = AsCheckBox(*this, TheWidget());
  Engine::Text* label = textMesh.Get();
  if (!box || !label) return;
  // The key goes only to the localization component; a label without one keeps its text.
  if (auto* localized = label->GetComponent<Engine::LocalizedText>())
    localized->SetTerm(box->GetBool() ? enabledKey : disabledKey);
}

void WidgetUpdateSpriteOnCheckbox::Reflect(Engine::TypeBuilder<WidgetUpdateSpriteOnCheckbox>& t) {
  t.Base<OnUpdateWidget>()
      .Field("image", &WidgetUpdateSpriteOnCheckbox::image)
      .Field("selectedSprite", &WidgetUpdateSpriteOnCheckbox::selectedSprite)
      .Field("unselectedSprite", &WidgetUpdateSpriteOnCheckbox::unselectedSprite);
}

void WidgetUpdateTextOnCheckbox::Reflect(Engine::TypeBuilder<WidgetUpdateTextOnCheckbox>& t) {
  t.Base<OnUpdateWidget>()
      .Field("textMesh", &WidgetUpdateTextOnCheckbox::textMesh)
      .Field("enabledKey", &WidgetUpdateTextOnCheckbox::enabledKey)
      .Field("disabledKey", &WidgetUpdateTextOnCheckbox::disabledKey);
}

BRASK_REGISTER_COMPONENT(WidgetUpdateSpriteOnCheckbox);
BRASK_REGISTER_COMPONENT(WidgetUpdateTextOnCheckbox);

}  // namespace Orvalis::UI::Widgets::Tools
