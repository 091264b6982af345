/*
 * Finds the Button beside the given component and hands back the click subscription, which the
 * caller must keep for as long as it wants to hear the clicks.
 */
#include "core/ui/ClickListening.h"

#include <fmt/format.h>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/ui/widgets/Button.h"

namespace Orvalis::UI {

Engine::Subscription ListenToOwnButton(Engine::Component& component, std::string_view who,
                                       std::function<void()> onClick) {
  Engine::Button* button = component.GetComponent<Engine::Button>();
  if (!button) {
    Engine::Debug::LogWarning(fmt::format("{}: {} needs a Button on its object", component.Name(), who));
    // An empty subscription lets callers store the result without checking it.
    return {};
  }
  return button->onClick.AddListener(std::move(onClick)).ToSubscription();
}

}  // namespace Orvalis::UI
