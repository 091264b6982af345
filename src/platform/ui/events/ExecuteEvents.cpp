/*
 * Logs a handler's failure as an error that names the target by its transform path, for the
 * templates in the header.
 */
#include "platform/ui/events/ExecuteEvents.h"

#include <fmt/format.h>

#include "platform/core/Debug.h"
#include "platform/core/Transform.h"

namespace Engine::ExecuteEvents::detail {

void ReportHandlerFailure(const GameObject& target, std::string_view what) {
  Debug::LogError(fmt::format("EventSystem: a handler on '{}' failed: {}", target.transform().Path(), what));
}

}  // namespace Engine::ExecuteEvents::detail
