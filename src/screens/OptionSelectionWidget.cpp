/*
 * Keeps one chosen number in step with the look of a list of options. Picks by the player and
 * loads from the store both end in OnOptionSelected, which is the place to change when choosing
 * should do more.
 */
#include "screens/OptionSelectionWidget.h"

#include <fmt/format.h>

#include "core/data/ILoadService.h"
#include "platform/core/Debug.h"
#include "platform/reflection/Reflection.h"
#include "screens/widgets/SelectOption.h"

namespace Orvalis::UI::Widgets {

void OptionSelectionWidget::Start() {
  for (const auto& ref : options) {
    SelectOption* option = ref.Get();
    // An empty slot in the authored list is skipped here and in the other loops.
    if (!option) continue;
    option->Init();
    picks += option->OnSelectOption.Add([this](std::int32_t value) { OnOptionSelected(value); });
  }
  Widget::Start();
}

void OptionSelectionWidget::OnDestroy() {
  // The handlers capture this widget, so they go first; an option that raised its event while
  // being disposed would otherwise call back into a widget being destroyed.
  picks.Clear();
  for (const auto& ref : options)
    if (SelectOption* option = ref.Get()) option->Dispose();
}

void OptionSelectionWidget::Load() {
  Data::ILoadService* store = Store();
  if (!store) return;
  // Nothing stored yet (a first run): the level's own choice stands, so a level decides what a
  // new player finds preselected.
  if (store->HasKey(propertyName)) selected = store->LoadIntProperty(propertyName);
  OnOptionSelected(selected);
}

SelectOption* OptionSelectionWidget::GetOption(std::int32_t index) const {
  if (index < 0 || static_cast<size_t>(index) >= options.size()) return nullptr;
  return options[static_cast<size_t>(index)].Get();
}

void OptionSelectionWidget::OnOptionSelected(std::int32_t value) {
  selected = value;
  // The loops below compare with the field and not with the argument, so a handler that changes
  // the field here also decides which option is shown as chosen.
  UpdateValue();
  // A handler may have destroyed the widget's options; the refs read as null then.
  for (const auto& ref : options)
    if (SelectOption* option = ref.Get(); option && option->OptionValue() != selected) option->Deselected();
  // With options of values 1, 2 and 2, picking 2 deselects the first and selects the second; the
  // return then leaves the third with neither call.
  for (const auto& ref : options)
    if (SelectOption* option = ref.Get(); option && option->OptionValue() == selected) {
      option->Selected();
      return;
    }
  if (!options.empty())
    Engine::Debug::LogWarning(fmt::format("{}: no option has the value {}; none is shown as chosen", Name(), selected));
}

void OptionSelectionWidget::Reflect(Engine::TypeBuilder<OptionSelectionWidget>& t) {
  t.Base<Widget>().Field("selected", &OptionSelectionWidget::selected).Field("options", &OptionSelectionWidget::options);
}

BRASK_REGISTER_COMPONENT(OptionSelectionWidget);

}  // namespace Orvalis::UI::Widgets
