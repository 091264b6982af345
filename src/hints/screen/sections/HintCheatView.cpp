/*
 * Connects the cheat button to a request event that listeners elsewhere act on. Awake and
 * OnDestroy run the base class's step first, then attach or detach the button's listener.
 */
#include "hints/screen/sections/HintCheatView.h"

#include "platform/reflection/Reflection.h"
#include "platform/ui/widgets/Button.h"

namespace Orvalis::Views::Hints {

void HintCheatView::Awake() {
  UnlockableHintContentView::Awake();
  if (Engine::Button* button = cheatButton.Get())
    cheatClicked = button->onClick.AddListener([this] { OnClickCheatButton(); }).ToSubscription();
}

void HintCheatView::OnDestroy() {
  UnlockableHintContentView::OnDestroy();
  if (Engine::Button* button = cheatButton.Get()) button->onClick.RemoveAllListeners();
  cheatClicked.Reset();
}

void HintCheatView::OnClickCheatButton() {
  // Conditions may have changed since the section was unlocked, so each press tests them again
  // before raising the request.
  if (CanUnlock()) OnCheatRequested.Raise();
  else ShowPopup(textElementTempBlocked);
}

void HintCheatView::Reflect(Engine::TypeBuilder<HintCheatView>& t) {
  t.Base<UnlockableHintContentView>()
      .Field("cheatButton", &HintCheatView::cheatButton)
      .Field("textElementTempBlocked", &HintCheatView::textElementTempBlocked).Names(Engine::NameKind::LocalizationKey);
}

BRASK_REGISTER_COMPONENT(HintCheatView);

}  // namespace Orvalis::Views::Hints
