/*
 * Keeps a radar checkbox in step with requests to turn the radar on or off. Presses and the
 * automatic switch-on after an unlock both go through RadarCheckBoxOnClick, which tests the
 * conditions, sets the checkbox and raises the request. UpdateEnableView changes only the
 * checkbox, so paths that must also affect the radar raise OnRadarRequested themselves.
 */
#include "hints/screen/sections/HintRadarView.h"

#include "core/checkable_events/ICheckableEventsProvider.h"
#include "core/data/hints/IHintData.h"
#include "hints/IPlayableCharacterDataAsset.h"
#include "platform/async/FrameScheduler.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/reflection/Reflection.h"
#include "platform/ui/widgets/Button.h"
#include "screens/widgets/CustomCheckboxWidget.h"

namespace Orvalis::Views::Hints {

void HintRadarView::Awake() {
  UnlockableHintContentView::Awake();
  if (UI::Widgets::CustomCheckboxWidget* checkbox = radarCheckbox.Get())
    checkboxClicked = checkbox->OnClickCheckboxEvent.Add([this] { RadarCheckBoxOnClick(); });
}

void HintRadarView::OnDestroy() {
  UnlockableHintContentView::OnDestroy();
  checkboxClicked.Reset();
}

bool HintRadarView::CanUnlock() {
  if (!CanCheat()) return false;
  // Every listed event must be achieved; an empty list adds no condition beyond CanCheat.
  for (const std::string& name : data->EventsToUnlockRadar())
    if (!checkableEventsProvider->GetCheckableEvent(name)->Achieved()) return false;
  return true;
}

bool HintRadarView::UsingCorrespondingCharacter() const {
  const Scriptables::Hints::IPlayableCharacterDataAsset* character = data ? data->Character() : nullptr;
  // No record, no character or no event name means there is no character restriction, so the check
  // passes.
  if (!character || character->PlayingWithCharacterEvent().empty()) return true;
  return checkableEventsProvider->GetCheckableEvent(character->PlayingWithCharacterEvent())->Achieved();
}

void HintRadarView::ShowCheckbox(bool shown) {
  if (UI::Widgets::CustomCheckboxWidget* checkbox = radarCheckbox.Get()) checkbox->gameObject().SetActive(shown);
}

void HintRadarView::Initialize(Data::Hints::IHintData* record) {
  UnlockableHintContentView::Initialize(record);
  Engine::Button* button = unlockButton.Get();
  // The checkbox and the unlock button take turns: the checkbox shows only when the button is
  // missing or not active in the hierarchy.
  ShowCheckbox(!(button && button->gameObject().ActiveInHierarchy()));
}

void HintRadarView::UpdateEnableView(bool on) {
  Engine::Debug::LogDebug(on ? "Enable check" : "Disable check");
  UI::Widgets::CustomCheckboxWidget* checkbox = radarCheckbox.Get();
  if (!checkbox) return;
  if (on) checkbox->SetEnable();
  else checkbox->SetDisable();
}

void HintRadarView::StopAndDisable() {
  UpdateEnableView(false);
  OnRadarRequested.Raise(false);
}

void HintRadarView::SetContentUnlocked() {
  UnlockableHintContentView::SetContentUnlocked();
  UpdateEnableView(false);
  OnRadarRequested.Raise(false);
}

void HintRadarView::RadarCheckBoxOnClick() {
  UI::Widgets::CustomCheckboxWidget* checkbox = radarCheckbox.Get();
  const bool on = checkbox && checkbox->GetBool();
  const bool character = UsingCorrespondingCharacter();
  // CanUnlock is evaluated only when the character matches, and the character result is kept for
  // choosing the popup.
  const bool allowed = character && CanUnlock();
  // When already on, the press always gives false, even if the conditions no longer hold. When off
  // and allowed, it gives true; when off and not allowed, it falls through to the popup.
  if (on || allowed) {
    UpdateEnableView(allowed && !on);
    OnRadarRequested.Raise(allowed && !on);
    return;
  }
  // A wrong character takes precedence over unmet unlock conditions when both apply.
  ShowPopup(character ? textElementTempBlocked : "ingame_msg_character_block");
}

void HintRadarView::OnUnlocked() {
  UnlockableHintContentView::OnUnlocked();
  // Initialize hides the checkbox while the unlock button is active, so it has to be brought back
  // here.
  ShowCheckbox(true);
  SwitchOnLater().Forget();
}

Engine::Task<> HintRadarView::SwitchOnLater() {
  auto wait = Engine::WaitForSecondsRealtime(0.3f);
  co_await wait;
  // The view may be destroyed during the wait, and the press handler uses its members.
  if (IsDestroyed()) co_return;
  // Going through the press handler tests the conditions again, so the radar stays off with a
  // popup if they lapsed during the wait.
  RadarCheckBoxOnClick();
}

void HintRadarView::Reflect(Engine::TypeBuilder<HintRadarView>& t) {
  t.Base<UnlockableHintContentView>()
      .Field("radarCheckbox", &HintRadarView::radarCheckbox)
      .Field("textElementTempBlocked", &HintRadarView::textElementTempBlocked).Names(Engine::NameKind::LocalizationKey);
}

BRASK_REGISTER_COMPONENT(HintRadarView);

}  // namespace Orvalis::Views::Hints
