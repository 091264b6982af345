/*
 * Resolves the settings on injection and finds the canvas group on Awake; beyond that, its
 * presence on the object as an ITransparentable is what counts.
 */
#include "core/views/CanvasGroupRecordTransparentable.h"

#include "core/data/ISettings.h"
#include "platform/core/GameObject.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"
#include "platform/ui/layout/CanvasGroup.h"

namespace Orvalis::Views {

// Keeps a plain pointer to the resolved service, which must outlive this component.
void CanvasGroupRecordTransparentable::Inject(Engine::Resolver& resolver) {
  settings = &resolver.Resolve<Data::ISettings>();
}

void CanvasGroupRecordTransparentable::Awake() { canvasGroup = GetComponent<Engine::CanvasGroup>(); }

BRASK_REGISTER_COMPONENT(CanvasGroupRecordTransparentable);

}  // namespace Orvalis::Views
