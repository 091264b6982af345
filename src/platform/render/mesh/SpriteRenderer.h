#pragma once
// Shows one sprite on its object in the world, tinted by its colour; no sprite shows nothing. The
// headless model keeps both for game code and tools to read and change.
#include <utility>

#include "platform/core/math/Color.h"
#include "platform/core/Component.h"
#include "platform/ui/widgets/Sprite.h"

namespace Engine {

template <class T>
class TypeBuilder;

class SpriteRenderer final : public Component {
 public:
  const Engine::Sprite& Sprite() const { return sprite; }
  void SetSprite(Engine::Sprite value) { sprite = std::move(value); }
  const Engine::Color& Color() const { return color; }
  void SetColor(Engine::Color value) { color = value; }

  static void Reflect(TypeBuilder<SpriteRenderer>& t);

 private:
  Engine::Sprite sprite;
  Engine::Color color{1.0f, 1.0f, 1.0f, 1.0f};
};

}  // namespace Engine
