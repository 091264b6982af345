/*
 * Walks the player through a list of interactables, one wait per entry, while a set of extra
 * objects stays shown and labelled around them. PlayGameSequence sets up the extras, then for each
 * entry swaps in the tutorial name and label, awaits Done or an early end, and disables the entry
 * before moving on. Names are restored only after the last entry, from the copies saved in the
 * entries themselves. References are checked again after every wait, because objects can go away
 * meanwhile.
 */
#include "hints/tutorial/InteractablesTutorial.h"

#include "core/services/ILocalizationService.h"
#include "input/IGameInputController.h"
#include "input/IGameInputControllerManager.h"
#include "input/IGameInputView.h"
#include "interaction/Interactable.h"
#include "interaction/Selectable.h"
#include "platform/core/GameObject.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"
#include "platform/ui/widgets/Text.h"
#include "player/hud/IHUD.h"
#include "player/hud/IInteractableHUD.h"
#include "player/hands/IItemsInteractorPreview.h"

namespace Orvalis::Game::Tutorial {

void InteractablesTutorial::Inject(Engine::Resolver& resolver) {
  ControlsTutorial::Inject(resolver);
  localizationService = &resolver.Resolve<ILocalizationService>();
  itemsInteractorPreview = &resolver.Resolve<Player::IItemsInteractorPreview>();
  // Read once and kept, so the input controller must already exist at injection; the button itself
  // may be null and is tested before use.
  interactInputView =
      resolver.Resolve<Input::IGameInputControllerManager>().GameInputController()->InteractInputView();
}

void InteractablesTutorial::OnDestroy() {
  ControlsTutorial::OnDestroy();
  // The handler captures this step, so it must go when the object is destroyed in the middle of a
  // sequence.
  onInteractShown = {};
}

void InteractablesTutorial::SetLabel(Interaction::Selectable& selectable, const std::string& text) {
  for (Player::IInteractableHUD* anchor : itemsInteractorPreview->AllInteractableHuds()) {
    // Anchors are matched by the selectable's address. The search stops at the first match even if
    // that anchor has no HUD or text to write to.
    if (!anchor || anchor->Selectable() != &selectable) continue;
    if (Player::IHUD* hud = anchor->Hud())
      if (Engine::Text* label = hud->TextMesh()) label->SetText(text);
    return;
  }
}

Engine::Task<bool> InteractablesTutorial::PlayGameSequence(Engine::CancellationToken) {
  Engine::TaskCompletionSource<bool> wait = NewWait();
  if (interactInputView)
    onInteractShown = interactInputView->OnShow.Add([this] {
      if (interactInputView) interactInputView->SetHighLight(true);
    });

  for (SelectableHud& shown : selectableHuds) {
    Interaction::Selectable& selectable = *shown.selectable;
    selectable.gameObject().SetActive(true);
    // These objects become usable, but using one does not advance the step by itself: Done is
    // subscribed only to the entries below.
    if (auto* interactable = selectable.GetComponent<Interaction::Interactable>()) interactable->SetEnabled(true);
    SetLabel(selectable, localizationService->GetLocalizedText(shown.tutorialHudText));
  }

  bool answer = false;
  for (InteractableTutorialMode& entry : interactablesTutorial) {
    // Each entry needs its own source, as a completed one would answer the next await at once.
    // With two entries, a kill during the first gives false and the second is still offered; if
    // the player uses it, the step answers true.
    wait = NewWait();
    Interaction::Selectable& selectable = *entry.selectable;
    Interaction::Interactable& interactable = *entry.interactable;
    // Saved before the tutorial name is applied, replacing whatever the level data held in this
    // field; the restore at the end depends on it.
    entry.originalItemName = selectable.ItemName();
    selectable.SetLocalizedName(localizationService->GetLocalizedText(entry.tutorialItemName));
    interactable.SetEnabled(true);
    SetLabel(selectable, localizationService->GetLocalizedText(entry.tutorialHudText));
    Engine::Subscription used = interactable.OnInteract.Add([this] { Done(); });
    answer = co_await wait.Task();
    used = {};
    // The refs are tested afresh instead of using the references taken before the wait, since
    // either object may be gone by now.
    if (entry.selectable) SetLabel(*entry.selectable, "");
    if (entry.interactable) entry.interactable->SetEnabled(false);
  }

  for (InteractableTutorialMode& entry : interactablesTutorial) {
    if (Interaction::Selectable* selectable = entry.selectable.Get()) {
      selectable->SetItemName(entry.originalItemName);
      // The saved name also serves as the localization key for the displayed one.
      selectable->SetLocalizedName(localizationService->GetLocalizedText(entry.originalItemName));
    }
  }
  for (SelectableHud& shown : selectableHuds) {
    if (Interaction::Selectable* selectable = shown.selectable.Get()) {
      SetLabel(*selectable, "");
      selectable->gameObject().SetActive(false);
    }
  }
  // The button's highlight itself is left as it is.
  onInteractShown = {};
  co_return answer;
}

void InteractableTutorialMode::Reflect(Engine::TypeBuilder<InteractableTutorialMode>& t) {
  t.Field("Interactable", &InteractableTutorialMode::interactable)
      .Field("Selectable", &InteractableTutorialMode::selectable)
      .Field("TutorialItemName", &InteractableTutorialMode::tutorialItemName)
      .Field("OriginalItemName", &InteractableTutorialMode::originalItemName)
      .Field("TutorialHudText", &InteractableTutorialMode::tutorialHudText);
}

void SelectableHud::Reflect(Engine::TypeBuilder<SelectableHud>& t) {
  t.Field("Selectable", &SelectableHud::selectable).Field("TutorialHudText", &SelectableHud::tutorialHudText);
}

void InteractablesTutorial::Reflect(Engine::TypeBuilder<InteractablesTutorial>& t) {
  t.Field("interactablesTutorial", &InteractablesTutorial::interactablesTutorial)
      .Field("selectableHuds", &InteractablesTutorial::selectableHuds);
}

BRASK_REGISTER_COMPONENT(InteractablesTutorial);

}  // namespace Orvalis::Game::Tutorial
