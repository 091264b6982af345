/*
 * Binds a toolkit slider to a stored number. Start finds the slider and subscribes to it, then the
 * base start runs Load, whose SetValue can come back through that subscription as an update.
 */
#include "screens/widgets/SliderWidget.h"

#include <fmt/format.h>

#include "core/data/ILoadService.h"
#include "platform/core/Debug.h"
#include "platform/reflection/Reflection.h"
#include "platform/ui/widgets/Slider.h"

namespace Orvalis::UI::Widgets {

void SliderWidget::Start() {
  slider = GetComponent<Engine::Slider>();
  if (Engine::Slider* s = slider.Get())
    valueChanged = s->onValueChanged.AddListener([this](float) { UpdateValue(); }).ToSubscription();
  else
    Engine::Debug::LogWarning(fmt::format("{}: no slider on the object; '{}' shows nothing", Name(), propertyName));
  // Called last because the first start runs Load from here, and Load needs the slider reference
  // and the listener to be in place.
  Widget::Start();
}

void SliderWidget::Load() {
  Engine::Slider* s = slider.Get();
  if (!s) return;
  Data::ILoadService* store = Store();
  // Store has already logged the reason, so the slider just keeps its present value.
  if (!store) return;
  s->SetValue(store->LoadFloatProperty(propertyName));
}

void SliderWidget::SetInteractable(bool value) {
  if (Engine::Slider* s = slider.Get()) s->SetInteractable(value);
}

float SliderWidget::GetFloat() const {
  const Engine::Slider* s = slider.Get();
  return s ? s->Value() : 0.0f;
}

void SliderWidget::Reflect(Engine::TypeBuilder<SliderWidget>& t) { t.Base<Widget>(); }

BRASK_REGISTER_COMPONENT(SliderWidget);

}  // namespace Orvalis::UI::Widgets
