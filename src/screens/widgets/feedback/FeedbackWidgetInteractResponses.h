#pragma once
// The feedback responses of the options: each sets one thing of its target to its selected or
// deselected state. A response whose target is not set does nothing.
#include <string>

#include <glm/glm.hpp>

#include "platform/core/math/Color.h"
#include "platform/core/Ref.h"
#include "platform/ui/widgets/Sprite.h"
#include "screens/widgets/feedback/BasicWidgetInteractResponse.h"

namespace Engine {
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace Engine
namespace Orvalis::Game {
class IPauseController;
}

namespace Orvalis::UI::Widgets {

// Activates its object on Select, deactivates it on Deselect.
class ActivateFeedbackWidgetInteractResponse final : public BasicWidgetInteractResponse {
 public:
  void Select() override;
  void Deselect() override;
  static void Reflect(Engine::TypeBuilder<ActivateFeedbackWidgetInteractResponse>& t);

 private:
  Engine::Ref<Engine::GameObject> changeActiveStateObject;
};

// A label's colour.
class ColorFeedbackWidgetInteractResponse final : public BasicWidgetInteractResponse {
 public:
  void Select() override;
  void Deselect() override;
  static void Reflect(Engine::TypeBuilder<ColorFeedbackWidgetInteractResponse>& t);

 private:
  Engine::Ref<Engine::Text> text;
  Engine::Color selectedColor = Engine::Color::White();
  Engine::Color deselectedColor = Engine::Color::White();
};

// An image's colour.
class ImageColorFeedbackWidgetInteractResponse final : public BasicWidgetInteractResponse {
 public:
  void Select() override;
  void Deselect() override;
  static void Reflect(Engine::TypeBuilder<ImageColorFeedbackWidgetInteractResponse>& t);

 private:
  Engine::Ref<Engine::Image> image;
  Engine::Color selectedColor = Engine::Color::White();
  Engine::Color deselectedColor = Engine::Color::White();
};

// An image's sprite.
class SpriteChangeFeedbackWidgetInteractResponse final : public BasicWidgetInteractResponse {
 public:
  void Select() override;
  void Deselect() override;
  static void Reflect(Engine::TypeBuilder<SpriteChangeFeedbackWidgetInteractResponse>& t);

 private:
  Engine::Ref<Engine::Image> image;
  Engine::Sprite selectedSprite;
  Engine::Sprite deselectedSprite;
};

// An image's sprite, under other field names.
class UpdateImageFeedbackWidgetInteractResponse final : public BasicWidgetInteractResponse {
 public:
  void Select() override;
  void Deselect() override;
  static void Reflect(Engine::TypeBuilder<UpdateImageFeedbackWidgetInteractResponse>& t);

 private:
  Engine::Ref<Engine::Image> image;
  Engine::Sprite selectedSprite;
  Engine::Sprite unselectedSprite;
};

// Select gives the localized-text component on the label's object the key; Deselect keeps it.
class UpdateTextFeedbackWidgetInteractResponse final : public BasicWidgetInteractResponse {
 public:
  void Select() override;
  static void Reflect(Engine::TypeBuilder<UpdateTextFeedbackWidgetInteractResponse>& t);

 private:
  Engine::Ref<Engine::Text> text;
  std::string key;
};

// Slides a rectangle to its selected or deselected anchored position (x and y) over
// movementDuration seconds, on real time while the game is paused. A move still running is
// completed first, so a quick deselect jumps to the selected place and then slides back.
class MovementFeedbackWidgetInteractResponse final : public BasicWidgetInteractResponse {
 public:
  void Select() override;
  void Deselect() override;
  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<MovementFeedbackWidgetInteractResponse>& t);

 private:
  void MoveTo(glm::vec3 position);

  Engine::Ref<Engine::RectTransform> moveTransform;
  glm::vec3 selectedPosition{0.0f};
  glm::vec3 deselectedPosition{0.0f};
  float movementDuration = 0.15f;

  Game::IPauseController* pauseController = nullptr;  // injected
};

}  // namespace Orvalis::UI::Widgets
