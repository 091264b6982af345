#pragma once
// A button that stands for one game: once Init gives it its id, a click raises OnButtonClick with
// it, until Deactive removes the button's click listeners.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace Engine {
class Button;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Orvalis::Views {

class ButtonGameID final : public Engine::Component {
 public:
  Engine::Button* Button() const { return button.Get(); }
  std::int32_t ID() const { return id; }
  void SetID(std::int32_t value) { id = value; }
  Engine::Event<std::int32_t> OnButtonClick;

  // Replaces the button's click listeners with the one that raises OnButtonClick.
  void Init(std::int32_t value);
  void Deactive();

  static void Reflect(Engine::TypeBuilder<ButtonGameID>& t);

 private:
  // Authored fields.
  Engine::Ref<Engine::Button> button;
  std::int32_t id = 0;

  Engine::Subscription clicked;
};

}  // namespace Orvalis::Views
