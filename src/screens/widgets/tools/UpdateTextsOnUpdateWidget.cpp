/*
 * Fills a list of labels with the rule texts of the selected option. UpdateWidget goes over the
 * labels in two passes: the first fills them in rule order and leaves `used` at the first place
 * without a rule, the second hides everything from there on.
 */
#include "screens/widgets/tools/UpdateTextsOnUpdateWidget.h"

#include <fmt/format.h>

#include "core/services/ILocalizationService.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/di/Resolver.h"
#include "platform/localization/LocalizedText.h"
#include "platform/reflection/Reflection.h"
#include "platform/ui/widgets/Text.h"
#include "screens/OptionSelectionWidget.h"

namespace Orvalis::UI::Widgets::Tools {
namespace {
// Each label needs a parent of its own: under a shared one, a leftover label would hide those
// already filled. A label without a parent keeps its activity.
void SetParentActive(Engine::Text& label, bool active) {
  if (Engine::Transform* parent = label.transform().Parent()) parent->gameObject().SetActive(active);
}
}  // namespace

// The pointer is used unchecked when a label is filled, and Awake already runs an update, so
// injection must come before Awake.
void UpdateTextsOnUpdateWidget::Inject(Engine::Resolver& resolver) {
  localization = &resolver.Resolve<Game::ILocalizationService>();
}

void UpdateTextsOnUpdateWidget::UpdateWidget() {
  const auto* options = dynamic_cast<const OptionSelectionWidget*>(TheWidget());
  if (!options) {
    if (TheWidget())
      Engine::Debug::LogWarning(fmt::format("{}: its widget is not an option selection; nothing changes", Name()));
    return;
  }
  // Stays null when no entry matches; `used` is then 0 and the second pass covers the whole list.
  const std::vector<std::string>* rules = nullptr;
  for (const GameDifficultyRules& entry : gameDifficulties)
    if (static_cast<std::int32_t>(entry.difficultyMode) == options->selected) {
      rules = &entry.rules;
      break;
    }
  size_t used = 0;
  if (rules) {
    if (rules->size() > texts.size())
      Engine::Debug::LogWarning(fmt::format("{}: {} rules for {} labels; the rest are not shown", Name(), rules->size(),
                                            texts.size()));
    // With 3 rules and 5 labels `used` ends at 3, so the labels at 3 and 4 are hidden.
    for (; used < rules->size() && used < texts.size(); ++used) {
      Engine::Text* label = texts[used].Get();
      // An unset label still uses up its place, so its rule is not shown and later rules keep
      // their positions.
      if (!label) continue;
      const std::string& key = (*rules)[used];
      SetParentActive(*label, true);
      label->SetText(localization->GetLocalizedText(key));
      if (auto* localized = label->GetComponent<Engine::LocalizedText>()) localized->SetTerm(key);
    }
  }
  for (size_t i = used; i < texts.size(); ++i)
    if (Engine::Text* label = texts[i].Get()) SetParentActive(*label, false);
}

void UpdateTextsOnUpdateWidget::GameDifficultyRules::Reflect(Engine::TypeBuilder<GameDifficultyRules>& t) {
  t.Field("difficultyMode", &GameDifficultyRules::difficultyMode).Field("rules", &GameDifficultyRules::rules);
}

void UpdateTextsOnUpdateWidget::Reflect(Engine::TypeBuilder<UpdateTextsOnUpdateWidget>& t) {
  t.Base<OnUpdateWidget>()
      .Field("gameDifficulties", &UpdateTextsOnUpdateWidget::gameDifficulties)
      .Field("texts", &UpdateTextsOnUpdateWidget::texts);
}

BRASK_REGISTER_COMPONENT(UpdateTextsOnUpdateWidget);

}  // namespace Orvalis::UI::Widgets::Tools
