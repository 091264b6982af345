/*
 * Connects a response's two events to its two virtual methods.
 */
#include "screens/widgets/feedback/BasicWidgetInteractResponse.h"

#include "platform/reflection/Reflection.h"

namespace Orvalis::UI::Widgets {

void BasicWidgetInteractResponse::Start() {
  // Both listeners reach a derived class's overrides; a derived Start must call this one or the
  // events do nothing.
  own += OnSelect.Add([this] { Select(); });
  own += OnDeselect.Add([this] { Deselect(); });
}

void BasicWidgetInteractResponse::Reflect(Engine::TypeBuilder<BasicWidgetInteractResponse>&) {}

BRASK_REGISTER_COMPONENT(BasicWidgetInteractResponse);

}  // namespace Orvalis::UI::Widgets
