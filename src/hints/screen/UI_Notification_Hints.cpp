/*
 * Tracks the active item and puzzle hints from checkable events and shows a badge while either is
 * stored. OnEnable wires the input action and the events to handlers that update the stored assets
 * and the badge; disabling or destroying drops those listeners. OnOpenDiary runs as a detached
 * coroutine that reads the stored assets after a short wait, hands one to the hints screen and
 * lowers the badge.
 */
#include "hints/screen/UI_Notification_Hints.h"

#include "core/checkable_events/ICheckableEventsProvider.h"
#include "core/data/ISettings.h"
#include "core/scriptables/IAssetData.h"
#include "core/scriptables/IPuzleData.h"
#include "core/views/ICanvasRoot.h"
#include "core/views/View.h"
#include "core/views/ViewExtensions.h"
#include "hints/IHintsUIView.h"
#include "input/IGameInputControllerManager.h"
#include "input/IInputAction.h"
#include "input/actions/InputAction.h"
#include "interaction/items/IItemData.h"
#include "platform/async/FrameScheduler.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"

namespace Orvalis::UI {

void UI_Notification_Hints::Inject(Engine::Resolver& resolver) {
  canvasRoot = &resolver.Resolve<Views::ICanvasRoot>();
  gameInputControllerManager = &resolver.Resolve<Game::Input::IGameInputControllerManager>();
  // The one optional dependency: OnEnable tests it for null before subscribing to the hint events.
  checkableAssetEventsProvider = resolver.TryResolve<AssetEventsProvider>();
  settings = &resolver.Resolve<Data::ISettings>();
}

void UI_Notification_Hints::OnEnable() {
  // Starting from an empty set keeps repeated enabling from subscribing a handler twice.
  listeners.Clear();
  openHintsInputAction = Game::Input::InputActionExtensions::GetFirstInputOfType<Game::Input::IOpenHintsInputAction>(
      gameInputControllerManager->InputActions());
  // Subscribed ahead of the provider check, so the early return below still leaves the input
  // action connected.
  if (openHintsInputAction) listeners += openHintsInputAction->OnActionBegin.Add([this] { OnOpenDiary().Forget(); });
  if (!checkableAssetEventsProvider) {
    Engine::Debug::LogWarning(Name() + ": no asset-typed checkable events; the badge never shows");
    return;
  }
  auto item = checkableAssetEventsProvider->GetCheckableEvent(hintItemActiveName);
  listeners += item->OnAchieve.Add([this](Scriptables::IAssetData* asset) { OnHintItemActive(asset); });
  listeners += item->OnFail.Add([this] { OnHintItemUnactive(); });
  auto puzle = checkableAssetEventsProvider->GetCheckableEvent(hintPuzleActiveName);
  listeners += puzle->OnAchieve.Add([this](Scriptables::IAssetData* asset) { OnHintPuzleActive(asset); });
  listeners += puzle->OnFail.Add([this] { OnHintPuzleUnactive(); });
}

// Only the subscriptions go; the stored assets and the badge's state stay as they were.
void UI_Notification_Hints::OnDisable() { listeners.Clear(); }

void UI_Notification_Hints::OnDestroy() { listeners.Clear(); }

void UI_Notification_Hints::ShowBadge(bool shown) {
  if (Engine::GameObject* badge = notification_icon.Get()) badge->SetActive(shown);
}

void UI_Notification_Hints::OnHintItemActive(Scriptables::IAssetData* asset) {
  currentItem = asset;
  // Either hint is enough to keep the badge up, so a null asset here lowers it only when no puzzle
  // is stored.
  ShowBadge(currentPuzle || asset);
}

void UI_Notification_Hints::OnHintItemUnactive() {
  currentItem = nullptr;
  // If a puzzle is still stored when the item hint ends, the badge is shown rather than hidden.
  ShowBadge(currentPuzle != nullptr);
}

void UI_Notification_Hints::OnHintPuzleActive(Scriptables::IAssetData* asset) {
  currentPuzle = asset;
  ShowBadge(asset || currentItem);
}

void UI_Notification_Hints::OnHintPuzleUnactive() {
  currentPuzle = nullptr;
  ShowBadge(currentItem != nullptr);
}

Engine::Task<> UI_Notification_Hints::OnOpenDiary() {
  Engine::Debug::LogDebug("OnOpenDiary");
  Engine::GameObject* badge = notification_icon.Get();
  // The badge is tested before the wait, so a press with it down ends here and selects nothing.
  if (!settings->IsPlaying() || !badge || !badge->ActiveSelf()) co_return;
  // Real time: the same action opens the hints screen, which pauses the game.
  auto wait = Engine::WaitForSecondsRealtime(0.1f);
  co_await wait;
  // The component can be destroyed while the coroutine is suspended, and the lines below use its
  // members.
  if (IsDestroyed()) co_return;
  // Read after the wait, so a hint that changed during those 0.1 seconds is the one selected.
  if (Scriptables::IAssetData* asset = SelectedAsset()) {
    auto* screen = Views::ViewExtensions::GetFirstViewOfType<Views::IHintsUIView>(canvasRoot->GameViews());
    if (screen) {
      // The asset's runtime type picks the call, not the field it was stored in; an asset of
      // neither type selects nothing.
      if (auto* item = dynamic_cast<Scriptables::Items::IItemData*>(asset)) screen->SelectItem(item);
      else if (auto* puzle = dynamic_cast<Scriptables::Puzles::IPuzleData*>(asset)) screen->SelectPuzle(puzle);
    }
  }
  // The stored assets are kept, so a later event can raise the badge again from them.
  ShowBadge(false);
}

void UI_Notification_Hints::Reflect(Engine::TypeBuilder<UI_Notification_Hints>& t) {
  t.Field("hintItemActiveName", &UI_Notification_Hints::hintItemActiveName)
      .Field("hintPuzleActiveName", &UI_Notification_Hints::hintPuzleActiveName)
      .Field("notification_icon", &UI_Notification_Hints::notification_icon);
}

BRASK_REGISTER_COMPONENT(UI_Notification_Hints);

}  // namespace Orvalis::UI
