/*
 * Turns clicks on a referenced button into an event that carries this component's id.
 */
#include "screens/menus/ButtonGameID.h"

#include "platform/reflection/Reflection.h"
#include "platform/ui/widgets/Button.h"

namespace Orvalis::Views {

void ButtonGameID::Init(std::int32_t value) {
  id = value;
  Engine::Button* target = button.Get();
  if (!target) return;
  // Clearing first lets Init run repeatedly without one click raising the event twice.
  target->onClick.RemoveAllListeners();
  // The id is read at click time, so a later SetID changes what is raised.
  clicked = target->onClick.AddListener([this] { OnButtonClick.Raise(id); }).ToSubscription();
}

void ButtonGameID::Deactive() {
  if (Engine::Button* target = button.Get()) target->onClick.RemoveAllListeners();
}

void ButtonGameID::Reflect(Engine::TypeBuilder<ButtonGameID>& t) {
  t.Field("Button", &ButtonGameID::button).Field("ID", &ButtonGameID::id);
}

BRASK_REGISTER_COMPONENT(ButtonGameID);

}  // namespace Orvalis::Views
