#pragma once
// Sends a notification to the handlers of one object, or to the nearest object up the hierarchy
// that has one (bubbling), as the event system does. Only enabled components of active objects
// receive it. A handler that throws is reported on the developer log and the others still run.
#include <exception>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/CallbackGuard.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/events/EventInterfaces.h"

namespace Engine::ExecuteEvents {

namespace detail {
void ReportHandlerFailure(const GameObject& target, std::string_view what);
}

template <class H>
bool CanHandle(const GameObject& object) {
  for (const auto& c : object.Components())
    if (c->IsActiveAndEnabled() && dynamic_cast<H*>(c.get())) return true;
  return false;
}

// The object itself or its nearest parent that has an enabled H; null when none does.
template <class H>
GameObject* GetEventHandler(GameObject* root) {
  for (Transform* t = root ? &root->transform() : nullptr; t; t = t->Parent())
    if (CanHandle<H>(t->gameObject())) return &t->gameObject();
  return nullptr;
}

// Calls `call(handler)` for each enabled H on `target`; answers whether there was one.
template <class H, class F>
bool Execute(GameObject* target, F&& call) {
  if (!target) return false;
  std::vector<std::pair<Ref<Component>, H*>> handlers;
  for (const auto& c : target->Components())
    if (c->IsActiveAndEnabled())
      if (H* h = dynamic_cast<H*>(c.get())) handlers.emplace_back(Ref<Component>(c.get()), h);
  const Ref<GameObject> keep(target);
  for (auto& [component, handler] : handlers) {
    if (!component || !component->IsActiveAndEnabled()) continue;
    // A control's listeners run inside its own event's raise, which goes on past a failing one:
    // their failures are caught here too, and reported naming this object.
    HandlerFailureCapture listeners;
    try {
      call(*handler);
    } catch (const std::exception& e) {
      if (keep) detail::ReportHandlerFailure(*keep, e.what());
    } catch (...) {
      if (keep) detail::ReportHandlerFailure(*keep, "unknown exception");
    }
    for (const std::exception_ptr& failure : listeners.Take())
      if (keep) detail::ReportHandlerFailure(*keep, Engine::detail::DescribeException(failure));
  }
  return !handlers.empty();
}

// Executes on the nearest object from `root` up that handles H; answers that object.
template <class H, class F>
GameObject* ExecuteHierarchy(GameObject* root, F&& call) {
  GameObject* handler = GetEventHandler<H>(root);
  if (handler) Execute<H>(handler, std::forward<F>(call));
  return handler;
}

}  // namespace Engine::ExecuteEvents
