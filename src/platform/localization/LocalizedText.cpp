/*
 * Keeps a Text in step with the current language: Awake settles the target, OnEnable subscribes
 * and applies once, and OnDisable unsubscribes.
 */
#include "platform/localization/LocalizedText.h"

#include "platform/core/GameObject.h"
#include "platform/localization/LocalizationTables.h"
#include "platform/reflection/Reflection.h"
#include "platform/ui/widgets/Text.h"

namespace Engine {

void LocalizedText::SetTerm(std::string value) {
  term = std::move(value);
  // While disabled the term is just stored; OnEnable applies it later.
  if (IsActiveAndEnabled()) Apply();
}

void LocalizedText::Apply() {
  if (term.empty() || !target) return;
  std::string text = Localization::Tables().GetTranslation(term);
  if (!text.empty()) target->SetText(std::move(text));
}

void LocalizedText::Awake() {
  if (!target) target = GetComponent<Text>();
}

void LocalizedText::OnEnable() {
  // The subscription belongs to the tables installed now; others installed later are followed from
  // the next enabling. The callback holds this, so OnDisable must drop it.
  onLocalize = Localization::Tables().OnLocalize.Add([this] { Apply(); });
  Apply();
}

void LocalizedText::OnDisable() { onLocalize.Reset(); }

void LocalizedText::Reflect(TypeBuilder<LocalizedText>& t) {
  t.Field("term", &LocalizedText::term).Names(Engine::NameKind::LocalizationKey).Field("target", &LocalizedText::target);
}

BRASK_REGISTER_COMPONENT(LocalizedText);

}  // namespace Engine
