/*
 * Awake hooks a handler to the object's own button, and the handler looks the target up anew at
 * each click, so a target lost after Awake gives a warning.
 */
#include "core/ui/DisableObjectOnClick.h"

#include <fmt/format.h>

#include "core/ui/ClickListening.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/reflection/Reflection.h"

namespace Orvalis::UI {

void DisableObjectOnClick::Awake() {
  // The handler captures this, so the subscription is held in a member and ends with the
  // component.
  onClick = ListenToOwnButton(*this, "DisableObjectOnClick", [this] {
    if (Engine::GameObject* target = objectToDisable.Get()) target->SetActive(false);
    else Engine::Debug::LogWarning(fmt::format("{}: 'objectToDisable' is missing; nothing to disable", Name()));
  });
}

void DisableObjectOnClick::Reflect(Engine::TypeBuilder<DisableObjectOnClick>& t) {
  t.Field("objectToDisable", &DisableObjectOnClick::objectToDisable);
}

BRASK_REGISTER_COMPONENT(DisableObjectOnClick);

}  // namespace Orvalis::UI
