/*
 * Offers one hint at a time from an ordered list and records it on its first showing. UpdateHint
 * chooses an index, and LastHint and ShowHint work from that index, so nothing can be shown until
 * UpdateHint has found a hint.
 */
#include "hints/world/InteractableHint.h"

#include "core/checkable_events/ICheckableEventsProvider.h"
#include "hints/IHintsManager.h"
#include "hints/world/HintsManager.h"
#include "hints/world/ShowRecipeMessage.h"
#include "hints/world/ShowTextSource.h"
#include "platform/core/Debug.h"
#include "platform/core/Runtime.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"

namespace Orvalis::Game::Hints {

void InteractableHint::Inject(Engine::Resolver& resolver) {
  checkableEventsProvider = &resolver.Resolve<CheckableEvents::ICheckableEventsProvider>();
  hintsManager = resolver.TryResolve<IHintsManager>();
}

void InteractableHint::Start() {
  if (!hintsManager) hintsManager = Engine::FindObjectOfType<HintsManager>();
  if (!hintsManager) {
    Engine::Debug::LogWarning(Name() + ": no hints manager in the scene; its hints are not recorded");
    return;
  }
  hintsManager->AddInteractableHint(this);
}

// A mandatory condition needs its event achieved, and any other needs it not achieved. A hint
// without conditions passes.
bool InteractableHint::ConditionsHold(const HintInfo& info) const {
  for (const HintCondition& condition : info.conditions) {
    auto checkable = checkableEventsProvider->GetCheckableEvent(condition.conditionName);
    if (checkable->Achieved() != condition.isMandatory) return false;
  }
  return true;
}

// The range check also covers a list shortened through EditHints after the choice was made.
const HintInfo* InteractableHint::LastHint() const {
  if (lastHint < 0 || lastHint >= static_cast<int>(hints.size())) return nullptr;
  return &hints[static_cast<size_t>(lastHint)];
}

// The first match wins. If hint 0 was shown and cannot be repeated while hint 1 meets its
// conditions, lastHint becomes 1.
bool InteractableHint::UpdateHint() {
  lastHint = -1;
  hintAvailable = false;
  for (size_t i = 0; i < hints.size(); ++i) {
    const HintInfo& info = hints[i];
    if (info.hasBeenShown && !info.canBeRepeated) continue;
    if (!ConditionsHold(info)) continue;
    lastHint = static_cast<int>(i);
    hintAvailable = true;
    break;
  }
  return hintAvailable;
}

void InteractableHint::ShowHint(Engine::CancellationToken token) {
  HintInfo* shown = const_cast<HintInfo*>(LastHint());
  if (!shown || shown->hint.empty()) return;
  IShowTextSource* source = shown->textSource.Get();
  if (!source) {
    Engine::Debug::LogError(Name() + ": hint '" + shown->hint + "' has no text source");
    return;
  }
  source->ShowText(shown->hint, token, hintsManager ? hintsManager->HintMessageColor() : Engine::Color());
  // A repeated showing displays the text but neither records it again nor chooses another hint.
  if (shown->hasBeenShown) return;
  shown->hasBeenShown = true;
  // This moves lastHint but leaves the list itself unchanged, so shown still points at the hint
  // just displayed.
  UpdateHint();
  if (auto* recipe = dynamic_cast<ShowRecipeTextSource*>(source)) {
    Views::ShowRecipeMessage* message = recipe->RecipeMessage();
    if (message && hintsManager)
      hintsManager->OnShowRecipe(message->PasswordID(), message->Title(), message->GetFinalTexts());
    return;
  }
  OnShowHint.Raise(shown->hint, source->GetFinalText(shown->hint));
}

void InteractableHint::Reflect(Engine::TypeBuilder<InteractableHint>& t) { t.Field("hints", &InteractableHint::hints); }

BRASK_REGISTER_COMPONENT(InteractableHint);

}  // namespace Orvalis::Game::Hints
