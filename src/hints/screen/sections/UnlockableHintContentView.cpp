/*
 * Drives a section between its locked and unlocked states. Awake finds the save module, Initialize
 * picks the state for a record, and a click goes through CanUnlock to either the success or the
 * fail step. The virtual steps let derived sections add to one stage without rewriting the rest.
 * The click subscription lives in unlockClicked and is ended when the content shows or the object
 * is destroyed.
 */
#include "hints/screen/sections/UnlockableHintContentView.h"

#include "core/checkable_events/ICheckableEventsProvider.h"
#include "core/data/hints/IHintData.h"
#include "core/services/IAudioProvider.h"
#include "core/utils/ICancellationTokenProvider.h"
#include "core/views/ICanvasRoot.h"
#include "core/views/View.h"
#include "core/views/ViewExtensions.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"
#include "platform/ui/widgets/Button.h"
#include "screens/modal/IPopupUIView.h"

namespace Orvalis::Views::Hints {

void UnlockableHintContentView::Inject(Engine::Resolver& resolver) {
  checkableEventsProvider = &resolver.Resolve<CheckableEvents::ICheckableEventsProvider>();
  audioProvider = &resolver.Resolve<Game::Audio::IAudioProvider>();
  canvasRoot = &resolver.Resolve<ICanvasRoot>();
  ctProvider = &resolver.Resolve<Utils::ICancellationTokenProvider>();
}

// Must run before Initialize: with saveModule still null, every record would count as locked and
// unlocks would not be stored.
void UnlockableHintContentView::Awake() { saveModule = gameObject().GetComponent<IHintModuleSave>(); }

// The listener captures this, so it must not outlive the component.
void UnlockableHintContentView::OnDestroy() { unlockClicked.Reset(); }

void UnlockableHintContentView::Initialize(Data::Hints::IHintData* record) {
  // Stored before the state is chosen, so overridden steps called below already see the new record
  // through CurrentData.
  data = record;
  const bool unlocked = saveModule && saveModule->Unlocked(record);
  // What the player sees of the section, for the developer log of a headless run.
  Engine::Debug::Log(Name() + (unlocked ? ": unlocked" : ": locked"));
  if (unlocked) SetContentUnlocked();
  else OnLockContent();
}

void UnlockableHintContentView::OnLockContent() {
  Engine::Button* button = unlockButton.Get();
  if (!button) return;
  // An earlier unlocked record may have hidden the button, so it is switched on again for this
  // one.
  button->gameObject().SetActive(true);
  button->SetInteractable(true);
  unlockClicked = button->onClick.AddListener([this] { OnClickUnlock(); }).ToSubscription();
}

void UnlockableHintContentView::OnClickUnlock() {
  if (CanUnlock()) OnSuccessClickToUnlock();
  else OnFailClickToUnlock();
}

void UnlockableHintContentView::OnSuccessClickToUnlock() { OnUnlocked(); }

void UnlockableHintContentView::OnUnlocked() {
  PlaySound(unlockContentAudioName);
  // The flag is set before the event is raised, so a listener that asks the save module already
  // reads the section as unlocked.
  if (saveModule) saveModule->OnSave(data);
  OnClickUnlockEvent.Raise();
  SetContentUnlocked();
}

void UnlockableHintContentView::SetContentUnlocked() {
  unlockClicked.Reset();
  if (Engine::Button* button = unlockButton.Get()) button->gameObject().SetActive(false);
}

// With A and B in the first list and C in the second, an unachieved B gives false before C is
// looked at. Without a record the answer is false, although a record with two empty lists gives
// true.
bool UnlockableHintContentView::CanCheat() const {
  if (!data) return false;
  for (const std::string& name : data->EventsAchievedToUnlockCheat())
    if (!checkableEventsProvider->GetCheckableEvent(name)->Achieved()) return false;
  for (const std::string& name : data->EventsNotAchievedToUnlockCheat())
    if (checkableEventsProvider->GetCheckableEvent(name)->Achieved()) return false;
  return true;
}

void UnlockableHintContentView::ShowPopup(const std::string& messageKey) const {
  auto* popup = ViewExtensions::GetFirstViewOfType<IPopupUIView>(canvasRoot->GameViews());
  if (!popup) return;
  std::vector<std::string> messages{messageKey};
  // The popup is started and not awaited, so the caller goes on while it is open.
  popup->ShowAcceptPopUp(messages, "popup_ui_button_accept", ctProvider->GetToken()).Forget();
}

void UnlockableHintContentView::PlaySound(const std::string& name) const { audioProvider->PlaySound(name); }

void UnlockableHintContentView::Reflect(Engine::TypeBuilder<UnlockableHintContentView>& t) {
  t.Base<HintContentView>()
      .Field("unlockButton", &UnlockableHintContentView::unlockButton)
      .Field("unlockContentAudioName", &UnlockableHintContentView::unlockContentAudioName).Names(Engine::NameKind::SoundGroup);
}

}  // namespace Orvalis::Views::Hints
