/*
 * Looks up the label and the manager once in Start, then lets the manager's two events overwrite
 * the label until OnDestroy ends the subscriptions. Each outcome replaces the one before it, and
 * the default text does not come back.
 */
#include "flow/services/easter_eggs/UpdateTextOnActivateEasterEgg.h"

#include <fmt/format.h>

#include "flow/services/easter_eggs/EasterEggsManager.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/reflection/Reflection.h"
#include "platform/ui/widgets/Text.h"

namespace Orvalis::Data {

void UpdateTextOnActivateEasterEgg::Start() {
  text = GetComponent<Engine::Text>();
  if (!text) {
    Engine::Debug::LogWarning(fmt::format("{}: no text label on its object; nothing is shown", Name()));
    return;
  }
  // Set before the manager is looked for, so the label has its default text even when none is
  // found.
  text->SetText(defaultText);
  EasterEggsManager* manager = Engine::FindObjectOfType<EasterEggsManager>();
  if (!manager) return;
  onSuccess = manager->OnActivateYoutuberSuccess.Add([this](const std::string& name) {
    // The label is tested again at each event, as it may have been destroyed since Start.
    if (text) text->SetText(name);
  });
  onFail = manager->OnActivateYoutuberFail.Add([this] {
    if (text) text->SetText(errorText);
  });
}

void UpdateTextOnActivateEasterEgg::OnDestroy() {
  onSuccess.Reset();
  onFail.Reset();
}

void UpdateTextOnActivateEasterEgg::Reflect(Engine::TypeBuilder<UpdateTextOnActivateEasterEgg>& t) {
  t.Field("defaultText", &UpdateTextOnActivateEasterEgg::defaultText)
      .Field("errorText", &UpdateTextOnActivateEasterEgg::errorText);
}

BRASK_REGISTER_COMPONENT(UpdateTextOnActivateEasterEgg);

}  // namespace Orvalis::Data
