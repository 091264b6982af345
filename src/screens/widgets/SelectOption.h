#pragma once
// One option of an option-selection widget. InteractSelectOption raises OnSelectOption with the
// option's value, as a pick by the player does. Selected and Deselected give it its look: they
// run Select or Deselect of every feedback response on the responses object, in component order
// (nothing without one). Sources derive from it to turn a control's presses into picks: Init
// starts listening when the owning widget starts, Dispose stops, also when the option's own
// object is destroyed.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "screens/widgets/ISelectOption.h"

namespace Engine {
class GameObject;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Orvalis::UI::Widgets {

class SelectOption : public Engine::Component, public ISelectOption {
 public:
  Engine::Event<std::int32_t> OnSelectOption;

  std::int32_t OptionValue() const { return optionValue; }
  void SetOptionValue(std::int32_t value) { optionValue = value; }
  virtual void Init() {}
  void Dispose() override {}
  void Selected() override;
  void Deselected() override;
  void InteractSelectOption() { OnSelectOption.Raise(optionValue); }

  static void Reflect(Engine::TypeBuilder<SelectOption>& t);

 protected:
  void OnDestroy() override { Dispose(); }

  // Authored fields.
  std::int32_t optionValue = 0;
  Engine::Ref<Engine::GameObject> responses;
};

}  // namespace Orvalis::UI::Widgets
