#pragma once
// A choice among several options, each a SelectOption whose value it takes when the player picks
// it. OnOptionSelected writes `selected`, raises OnUpdateValue (handlers see the new value before
// the look changes), deselects every option of another value and selects the first of that
// value, in list order; picking the chosen option again does all of it again. A load selects the
// stored value so (a missing key selects the authored `selected`); a value no option has is
// reported and leaves every option deselected. SetInt writes `selected` only.
#include <cstdint>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "screens/widgets/IIntWidget.h"
#include "screens/widgets/Widget.h"

namespace Orvalis::UI::Widgets {

class SelectOption;

class OptionSelectionWidget : public Widget, public IIntWidget {
 public:
  void Load() override;
  std::int32_t GetInt() const override { return selected; }
  void SetInt(std::int32_t value) override { selected = value; }
  virtual void OnOptionSelected(std::int32_t value);
  // The option at that list position; null outside the list.
  SelectOption* GetOption(std::int32_t index) const;
  const std::vector<Engine::Ref<SelectOption>>& Options() const { return options; }

  static void Reflect(Engine::TypeBuilder<OptionSelectionWidget>& t);

  std::int32_t selected = 0;

 protected:
  void Start() override;
  void OnDestroy() override;

  // Authored fields.
  std::vector<Engine::Ref<SelectOption>> options;

 private:
  Engine::Subscriptions picks;
};

}  // namespace Orvalis::UI::Widgets
