/*
 * Writes the player's setting into the canvas group's opacity through one method, which enabling
 * the object and the settings event both call. Injection must come before Awake, because Awake
 * already subscribes through the settings.
 */
#include "core/views/CanvasGroupTransparentable.h"

#include "core/data/ISettings.h"
#include "platform/core/GameObject.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"
#include "platform/ui/layout/CanvasGroup.h"

namespace Orvalis::Views {

void CanvasGroupTransparentable::Inject(Engine::Resolver& resolver) { settings = &resolver.Resolve<Data::ISettings>(); }

void CanvasGroupTransparentable::Awake() {
  canvasGroup = GetComponent<Engine::CanvasGroup>();
  // Without this, the opacity of a group higher up would be multiplied into the one set here.
  if (Engine::CanvasGroup* group = canvasGroup.Get()) group->SetIgnoreParentGroups(true);
  onUpdateTransparency = settings->OnUpdateTransparency.Add([this] { UpdateTransparency(); });
}

void CanvasGroupTransparentable::OnEnable() { UpdateTransparency(); }

void CanvasGroupTransparentable::UpdateTransparency() {
  // The setting runs opposite to opacity: a Transparency of 0.3 gives an alpha of 0.7.
  if (Engine::CanvasGroup* group = canvasGroup.Get()) group->SetAlpha(1.0f - settings->Transparency());
}

BRASK_REGISTER_COMPONENT(CanvasGroupTransparentable);

}  // namespace Orvalis::Views
