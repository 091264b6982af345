#pragma once
// An option picked by a click on its button.
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "screens/widgets/SelectOption.h"

namespace Engine {
class Button;
}

namespace Orvalis::UI::Widgets {

class SelectOptionsButtonSource final : public SelectOption {
 public:
  void Init() override;
  void Dispose() override { clicked.Reset(); }
  // The button that picks this option; null when none is set.
  Engine::Button* Button() const { return button.Get(); }

  static void Reflect(Engine::TypeBuilder<SelectOptionsButtonSource>& t);

 private:
  Engine::Ref<Engine::Button> button;
  Engine::Subscription clicked;
};

}  // namespace Orvalis::UI::Widgets
