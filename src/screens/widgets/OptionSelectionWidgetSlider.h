#pragma once
// An option selection whose marker slides to the chosen option, each option's value being its
// position in the list. A pick of another option moves the marker to that option's world
// position over tweenDuration seconds (on real time while the game is paused), killing any move
// still running; a pick of the chosen one, and every load, puts the marker there at once. A value
// outside the list is held to its nearest end, with a warning, so a stored value from another
// version of the level still chooses a real option.
#include "platform/core/Ref.h"
#include "platform/tween/Tween.h"
#include "screens/OptionSelectionWidget.h"

namespace Engine {
class Transform;
}
namespace Orvalis::Game {
class IPauseController;
}

namespace Orvalis::UI::Widgets {

class OptionSelectionWidgetSlider final : public OptionSelectionWidget {
 public:
  void OnOptionSelected(std::int32_t value) override;

  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<OptionSelectionWidgetSlider>& t);

 private:
  // Authored fields.
  Engine::Ref<Engine::Transform> slider;
  float tweenDuration = 0.25f;

  Game::IPauseController* pauseController = nullptr;  // injected
  Engine::TweenHandle tween;
};

}  // namespace Orvalis::UI::Widgets
