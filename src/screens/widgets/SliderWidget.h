#pragma once
// A number widget over the toolkit slider on its own object. Every change of the slider's value
// raises OnUpdateValue, the player's drags and loads alike; the slider keeps a loaded value
// within its range, so a missing key loads as the range's lower end when that is above 0.
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "screens/widgets/IFloatWidget.h"
#include "screens/widgets/Widget.h"

namespace Engine {
class Slider;
}

namespace Orvalis::UI::Widgets {

class SliderWidget : public Widget, public IFloatWidget {
 public:
  void Load() override;
  void SetInteractable(bool value) override;
  // 0 without a slider.
  float GetFloat() const override;
  Engine::Slider* Slider() const { return slider.Get(); }

  static void Reflect(Engine::TypeBuilder<SliderWidget>& t);

 protected:
  void Start() override;
  void OnDestroy() override { valueChanged.Reset(); }

 private:
  Engine::Ref<Engine::Slider> slider;
  Engine::Subscription valueChanged;
};

}  // namespace Orvalis::UI::Widgets
