#pragma once
// Panels that slide when pressed: the press (or the release) kills the rectangle's running
// tweens where they stand and slides its anchored position to toLocalPosition's x and y over
// animDuration seconds, always on real time, so it moves at normal speed while the game is
// paused.
#include <glm/glm.hpp>

#include "platform/core/Ref.h"
#include "screens/widgets/buttons/OnPressButton.h"

namespace Engine {
class RectTransform;
}

namespace Orvalis::UI::Widgets {

// Slides `rect` to `to` as the press buttons do.
void SlideOnRealTime(Engine::RectTransform* rect, glm::vec3 to, float duration);

class MoveToOnPressButton final : public OnPressButton {
 public:
  void OnPressed() override { SlideOnRealTime(rectTransform.Get(), toLocalPosition, animDuration); }
  static void Reflect(Engine::TypeBuilder<MoveToOnPressButton>& t);

 private:
  Engine::Ref<Engine::RectTransform> rectTransform;
  glm::vec3 toLocalPosition{0.0f};
  float animDuration = 0.0f;
};

class MoveToOnReleaseButton final : public OnReleaseButton {
 public:
  void OnReleased() override { SlideOnRealTime(rectTransform.Get(), toLocalPosition, animDuration); }
  static void Reflect(Engine::TypeBuilder<MoveToOnReleaseButton>& t);

 private:
  Engine::Ref<Engine::RectTransform> rectTransform;
  glm::vec3 toLocalPosition{0.0f};
  float animDuration = 0.0f;
};

}  // namespace Orvalis::UI::Widgets
