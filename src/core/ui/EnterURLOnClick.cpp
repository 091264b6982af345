/*
 * Awake ties the own button's click to opening whatever Address() returns at that moment, so a
 * subclass changes the link by overriding that method.
 */
#include "core/ui/EnterURLOnClick.h"

#include "core/ui/ClickListening.h"
#include "platform/core/device/Application.h"
#include "platform/reflection/Reflection.h"

namespace Orvalis::UI {

void EnterURLOnClick::Awake() {
  onClick = ListenToOwnButton(*this, "EnterURLOnClick", [this] { Engine::Application::OpenURL(Address()); });
}

void EnterURLOnClick::Reflect(Engine::TypeBuilder<EnterURLOnClick>& t) { t.Field("url", &EnterURLOnClick::url); }

BRASK_REGISTER_COMPONENT(EnterURLOnClick);

}  // namespace Orvalis::UI
