/*
 * Fetches the rectangle from the entry's own object; kept out of the header, which sees
 * RectTransform only forward-declared.
 */
#include "core/ui/SelectableView.h"

#include "platform/core/GameObject.h"
#include "platform/reflection/Reflection.h"
#include "platform/ui/layout/RectTransform.h"

namespace Orvalis::UI {

Engine::RectTransform* SelectableView::RectTransform() const { return GetComponent<Engine::RectTransform>(); }

BRASK_REGISTER_COMPONENT(SelectableView);

}  // namespace Orvalis::UI
