#pragma once
// Of two store buttons, shows the one of the running platform when it starts: `iphoneButton` on
// IPhonePlayer, `androidButton` on every other platform. The other is disabled and its object
// deactivated; the chosen one's object is activated and the button enabled. A missing button is
// skipped.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Engine {
class Button;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Orvalis::UI {

class SelectButtonByPlatform final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<SelectButtonByPlatform>& t);

 protected:
  void Start() override;

 private:
  // Authored fields.
  Engine::Ref<Engine::Button> iphoneButton;
  Engine::Ref<Engine::Button> androidButton;
};

}  // namespace Orvalis::UI
