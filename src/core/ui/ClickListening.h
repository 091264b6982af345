#pragma once
// The shared first step of the click components: listen to the button on the component's own
// object, or say that there is none.
#include <functional>
#include <string_view>

#include "platform/core/Event.h"

namespace Engine {
class Component;
}

namespace Orvalis::UI {

// A subscription to the clicks of the Button on the component's object; empty, after a warning
// naming the object and `who`, when the object has no Button.
Engine::Subscription ListenToOwnButton(Engine::Component& component, std::string_view who,
                                       std::function<void()> onClick);

}  // namespace Orvalis::UI
