/*
 * Runs the hints screen: it keeps one selected entry, shows the detail pane that fits it and
 * passes the pane's requests on to the game. Init wires the panes, builds the lists and makes the
 * first selection, while Start listens to the close button and the tab widget. A press on an entry
 * reaches OnClickSelectItem, which stores it in selectedItem and calls UpdateData to switch and
 * fill the pane. Entries are heard only after the tab widget has reported a change, since that
 * notice alone attaches their handlers.
 */
#include "hints/screen/HintsUIView.h"

#include "core/data/IHintDataSaveLoad.h"
#include "core/data/IHintsMediator.h"
#include "core/data/ISettings.h"
#include "core/data/hints/IHintData.h"
#include "core/data/hints/IHintItemData.h"
#include "core/data/hints/IHintPuzleData.h"
#include "core/scriptables/IPuzleData.h"
#include "core/utils/ICancellationTokenProvider.h"
#include "core/services/IPauseController.h"
#include "core/views/hints/HintItemView.h"
#include "core/views/hints/HintPuzleView.h"
#include "hints/IHintsData.h"
#include "hints/IPlayableCharacterDataAsset.h"
#include "hints/screen/HintItemModule.h"
#include "hints/screen/HintPuzleModule.h"
#include "hints/screen/HintsUILoader.h"
#include "hints/screen/UIExtensions.h"
#include "interaction/items/IItemData.h"
#include "platform/async/FrameScheduler.h"
#include "platform/core/Debug.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Image.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/widgets/ScrollRect.h"
#include "screens/OptionSelectionWidget.h"
#include "screens/widgets/SelectOption.h"

namespace Orvalis::Views {

namespace {
// These numbers are positions in the tab widget: they are passed to GetOption and compared with
// GetInt, so they have to follow the order of its options.
constexpr int PuzleTab = 0;
constexpr int ItemTab = 1;
}  // namespace

void HintsUIView::Inject(Engine::Resolver& resolver) {
  View::Inject(resolver);
  mediator = &resolver.Resolve<Data::IHintsMediator>();
  ctProvider = &resolver.Resolve<Utils::ICancellationTokenProvider>();
}

void HintsUIView::Start() {
  View::Start();
  if (Engine::Button* button = closeButton.Get())
    listeners += button->onClick.AddListener([this] { CloseButtonOnClick(); }).ToSubscription();
  if (UI::Widgets::OptionSelectionWidget* widget = optionsWidget.Get())
    listeners += widget->OnUpdateValue.Add([this] { OnUpdateOption(); });
}

// The handlers capture this, so all four groups are dropped before the view goes away.
void HintsUIView::OnDestroy() {
  listeners.Clear();
  moduleListeners.Clear();
  requestListeners.Clear();
  selectionListeners.clear();
}

Engine::Task<> HintsUIView::Show(Engine::CancellationToken token) {
  Engine::Debug::LogDebug("Show hints view!");
  if (settings->IsPlaying()) pauseController->PauseGame(false, token).Forget();
  Engine::Task<> showing = View::Show(token);
  co_await showing;
  // The view can be destroyed while the show is awaited, so its members are touched only after
  // this check. The refresh that follows fills the pane for a selection made while the screen was
  // closed.
  if (IsDestroyed()) co_return;
  UpdateData();
}

std::vector<ISelectableHintView*> HintsUIView::ItemEntries() const {
  std::vector<ISelectableHintView*> entries;
  if (HintsUILoader* loader = hintsLoader.Get())
    for (IHintItemView* entry : loader->ItemViews()) entries.push_back(entry->Selectable());
  return entries;
}

std::vector<ISelectableHintView*> HintsUIView::PuzleEntries() const {
  std::vector<ISelectableHintView*> entries;
  if (HintsUILoader* loader = hintsLoader.Get())
    for (IHintPuzleView* entry : loader->PuzlesViews()) entries.push_back(entry->Selectable());
  return entries;
}

void HintsUIView::Init() {
  // Clearing both first lets Init run again without listing a pane twice or handling its events
  // twice.
  modules.clear();
  moduleListeners.Clear();
  Hints::HintPuzleModule* puzles = puzleModule.Get();
  Hints::HintItemModule* items = itemModule.Get();
  if (puzles) modules.push_back(puzles);
  if (items) modules.push_back(items);
  if (puzles) moduleListeners += puzles->OnGetDirtyEvent.Add([this] { OnModuleDirty(); });
  if (items) moduleListeners += items->OnGetDirtyEvent.Add([this] { OnModuleDirty(); });
  if (items)
    moduleListeners += items->OnClickedLinkedPuzleEvent.Add(
        [this](Scriptables::Puzles::IPuzleData* puzle) { OnClickedLinkedPuzle(puzle).Forget(); });
  if (puzles) {
    moduleListeners += puzles->OnClickLinkedItemEvent.Add(
        [this](Scriptables::Items::IItemData* item) { OnClickedLinkedItem(item).Forget(); });
    moduleListeners += puzles->OnClickLinkedPuzleEvent.Add(
        [this](Scriptables::Puzles::IPuzleData* puzle) { OnClickedLinkedPuzle(puzle).Forget(); });
  }

  Scriptables::Hints::IHintsData* catalogue = mediator->Source();
  HintsUILoader* loader = hintsLoader.Get();
  // The panes are already wired at this point, so only the lists, the completed marks and the
  // first selection are skipped.
  if (!catalogue || !loader) {
    Engine::Debug::LogWarning(Name() + ": no hint catalogue or list loader; the lists stay empty");
    return;
  }
  loader->BuildHintsViews(*catalogue);
  // Completed marks come from the saved records, as freshly built entries have not been marked by
  // this screen yet.
  if (Data::IHintDataSaveLoad* records = mediator->SaveLoad()) {
    for (ISelectableHintView* entry : ItemEntries())
      if (records->IsCompleted(entry)) entry->SetCompleted();
    for (ISelectableHintView* entry : PuzleEntries())
      if (records->IsCompleted(entry)) entry->SetCompleted();
  }
  PickTab(PuzleTab);
  // An empty puzzle list selects nothing; the first press of an entry fills the pane.
  std::vector<ISelectableHintView*> first = PuzleEntries();
  if (first.empty()) return;
  // The field is set before Select, so a selection notice raised by that call finds the entry
  // already current and returns at once in OnClickSelectItem. The pane is therefore filled by Show
  // rather than here.
  selectedItem = first.front();
  selectedItem->Select();
}

// Without a tab widget the puzzle tab counts as the one in front.
int HintsUIView::TabValue() const { return optionsWidget ? optionsWidget->GetInt() : PuzleTab; }

void HintsUIView::PickTab(int index) {
  if (!optionsWidget) return;
  if (UI::Widgets::SelectOption* option = optionsWidget->GetOption(index)) option->InteractSelectOption();
}

void HintsUIView::OnUpdateOption() { UpdateSubscriptionEvents(); }

void HintsUIView::UpdateSubscriptionEvents() {
  const bool itemsInFront = TabValue() == ItemTab;
  const std::vector<ISelectableHintView*> front = itemsInFront ? ItemEntries() : PuzleEntries();
  const std::vector<ISelectableHintView*> back = itemsInFront ? PuzleEntries() : ItemEntries();
  // Entries of the tab behind lose their handler, and entries in front gain one only if they have
  // none. With two puzzles and three items, a change to the item tab removes two handlers and adds
  // three; a second notice for the same tab changes nothing, so no press is handled twice.
  for (ISelectableHintView* entry : back) selectionListeners.erase(entry);
  for (ISelectableHintView* entry : front)
    if (!selectionListeners.count(entry))
      selectionListeners[entry] =
          entry->OnSelectHintView.Add([this](ISelectableHintView* selected) { OnClickSelectItem(selected); });
}

// The notice comes from the entry itself, so only the former entry has to be told to change its
// look. Pressing the current entry again does nothing, which also spares the pane a refresh.
void HintsUIView::OnClickSelectItem(ISelectableHintView* entry) {
  if (entry == selectedItem) return;
  if (selectedItem) selectedItem->UnSelect();
  selectedItem = entry;
  UpdateData();
}

void HintsUIView::UpdateData() {
  if (!selectedItem) return;
  Hints::IHintModule* wanted = nullptr;
  // The entry's interface decides the kind: an entry that is not an item entry is treated as a
  // puzzle. The loop then takes the first pane that implements the matching interface.
  const bool item = dynamic_cast<IHintItemView*>(selectedItem) != nullptr;
  for (Hints::IHintModule* module : modules) {
    const bool matches = item ? dynamic_cast<Hints::IHintItemModule*>(module) != nullptr
                              : dynamic_cast<Hints::IHintPuzleModule*>(module) != nullptr;
    if (matches) {
      wanted = module;
      break;
    }
  }
  if (!wanted) {
    Engine::Debug::LogWarning(Name() + ": no detail pane for the selected entry");
    return;
  }
  // Two entries of the same kind share a pane, so going from one puzzle to another skips this
  // block and only refills the pane. On a change of kind the old pane is hidden and its request
  // handlers are dropped, so only the pane in use can reach the game.
  if (wanted != selectedModule) {
    if (selectedModule) {
      selectedModule->View()->Hide(ctProvider->GetToken()).Forget();
      requestListeners.Clear();
    }
    selectedModule = wanted;
    // These handlers must be in place before the UpdateData call below, because filling a pane can
    // raise a radar-off request, and that request has to be written to the settings before the
    // pane reads them back.
    requestListeners += wanted->OnCheatRequested.Add(
        [this](const std::string& name) { OnModuleCheatRequested(name).Forget(); });
    requestListeners += wanted->OnRadarRequested.Add(
        [this](const std::string& name, bool enable) { OnModuleRadarRequested(name, enable); });
    requestListeners += wanted->OnAdvancedRadarRequested.Add(
        [this](const std::string& name, bool enable) { OnModuleAdvancedRadarRequested(name, enable); });
    wanted->View()->Show(ctProvider->GetToken()).Forget();
  }
  Data::Hints::IHintData* record = selectedItem->Data();
  selectedModule->UpdateData(record);
  // A record without a character leaves the previous icon in place.
  if (const auto* character = record ? record->Character() : nullptr)
    if (Engine::Image* icon = characterIcon.Get()) icon->SetSprite(Engine::Sprite(character->CharacterSprite()));
}

// A pane reports a change after an unlock, and the saved records then decide whether the selected
// entry is complete. This only ever adds the mark; it does not take one away.
void HintsUIView::OnModuleDirty() {
  Data::IHintDataSaveLoad* records = mediator->SaveLoad();
  if (selectedItem && records && records->IsCompleted(selectedItem)) selectedItem->SetCompleted();
}

// The name is taken by value because the coroutine outlives the event that started it, and the
// pane's own string may change during the wait. The order matters: the screen is hidden first,
// then OnCheat goes out, and only then does the game resume.
Engine::Task<> HintsUIView::OnModuleCheatRequested(std::string elementName) {
  OnCloseHintsViewActionBegin.Raise();
  Engine::Task<> hiding = Hide(ctProvider->GetToken());
  co_await hiding;
  if (IsDestroyed()) co_return;
  OnCheat.Raise(elementName);
  ContinueGame();
}

void HintsUIView::OnModuleRadarRequested(const std::string& elementName, bool enable) {
  // The setting is written before the event, so a listener that reads it sees the new value.
  settings->SetRadarEnable(enable);
  OnRadar.Raise(elementName, enable);
}

void HintsUIView::OnModuleAdvancedRadarRequested(const std::string& elementName, bool enable) {
  settings->SetAdvancedRadarEnable(enable);
  OnAdvancedRadar.Raise(elementName, enable);
}

// Unlike a solve-it request, closing does not wait for the hide to finish: the game resumes while
// the screen may still be disappearing.
void HintsUIView::CloseButtonOnClick() {
  OnCloseHintsViewActionBegin.Raise();
  Hide(ctProvider->GetToken()).Forget();
  ContinueGame();
}

void HintsUIView::ContinueGame() {
  // The same test guards the pause in Show, so a screen opened outside play neither pauses nor
  // resumes the game.
  if (settings->IsPlaying()) pauseController->UnpauseGame(true);
}

// Finds the list entry whose record refers to the very same item object, brings its tab to the
// front, selects it and scrolls to it. A null item or one without an entry ends the task with no
// change to the tab or the selection.
Engine::Task<> HintsUIView::OnClickedLinkedItem(Scriptables::Items::IItemData* item) {
  HintItemView* found = nullptr;
  if (HintsUILoader* loader = hintsLoader.Get())
    for (IHintItemView* entry : loader->ItemViews()) {
      auto* record = entry->ItemData();
      if (record && item && record->ItemData() == item) {
        found = dynamic_cast<HintItemView*>(entry);
        break;
      }
    }
  if (!found) co_return;
  // The reference is held across the wait so that an entry destroyed in the meantime can be
  // noticed afterwards; a plain pointer could not tell.
  Engine::Ref<HintItemView> entry = found;
  if (TabValue() == PuzleTab) {
    // The tab has to change before Select, because entries of the tab behind have no selection
    // handler and the press would go unheard. The pause is measured in real time since the game
    // may be paused, and it is skipped when the item tab is already in front.
    PickTab(ItemTab);
    auto wait = Engine::WaitForSecondsRealtime(0.1f);
    co_await wait;
    if (IsDestroyed() || !entry) co_return;
  }
  Engine::Debug::Log("Select item " + item->Name());
  entry->Select();
  // Scrolling comes after Select because SnapTo chooses the list by the pane in use, which the
  // selection may just have changed.
  SnapTo(entry->RectTransform());
}

// Mirrors OnClickedLinkedItem for puzzles, with the tabs exchanged: the wait happens only when the
// item tab is in front.
Engine::Task<> HintsUIView::OnClickedLinkedPuzle(Scriptables::Puzles::IPuzleData* puzle) {
  HintPuzleView* found = nullptr;
  if (HintsUILoader* loader = hintsLoader.Get())
    for (IHintPuzleView* entry : loader->PuzlesViews()) {
      auto* record = entry->PuzleData();
      if (record && puzle && record->PuzleData() == puzle) {
        found = dynamic_cast<HintPuzleView*>(entry);
        break;
      }
    }
  if (!found) co_return;
  Engine::Ref<HintPuzleView> entry = found;
  if (TabValue() == ItemTab) {
    PickTab(PuzleTab);
    auto wait = Engine::WaitForSecondsRealtime(0.1f);
    co_await wait;
    if (IsDestroyed() || !entry) co_return;
  }
  Engine::Debug::Log("Select puzle " + puzle->Name());
  entry->Select();
  SnapTo(entry->RectTransform());
}

void HintsUIView::SnapTo(Engine::RectTransform* target) {
  HintsUILoader* loader = hintsLoader.Get();
  if (!loader) return;
  // With no pane in use yet the cast gives null, and the puzzle list is taken.
  const bool items = dynamic_cast<Hints::IHintItemModule*>(selectedModule) != nullptr;
  Engine::ScrollRect* scroll = (items ? loader->ItemsConfig() : loader->PuzlesConfig()).scroll.Get();
  if (!scroll) return;
  UIExtensions::ScrollToCenter(*scroll, target, 0.0f).Forget();
}

void HintsUIView::SelectItem(Scriptables::Items::IItemData* item) { OnClickedLinkedItem(item).Forget(); }
void HintsUIView::SelectPuzle(Scriptables::Puzles::IPuzleData* puzle) { OnClickedLinkedPuzle(puzle).Forget(); }

// Neither task is awaited, and either may finish first. If the selection comes last,
// OnClickSelectItem refreshes the pane; if the show comes last, its closing UpdateData does.
// SelectPuzleAndShow relies on the same pairing.
void HintsUIView::SelectItemAndShow(Scriptables::Items::IItemData* item) {
  OnClickedLinkedItem(item).Forget();
  Show(ctProvider->GetToken()).Forget();
}

void HintsUIView::SelectPuzleAndShow(Scriptables::Puzles::IPuzleData* puzle) {
  OnClickedLinkedPuzle(puzle).Forget();
  Show(ctProvider->GetToken()).Forget();
}

void HintsUIView::Reflect(Engine::TypeBuilder<HintsUIView>& t) {
  t.Base<View>()
      .Field("closeButton", &HintsUIView::closeButton)
      .Field("optionsWidget", &HintsUIView::optionsWidget)
      .Field("hintsLoader", &HintsUIView::hintsLoader)
      .Field("itemModule", &HintsUIView::itemModule)
      .Field("puzleModule", &HintsUIView::puzleModule)
      .Field("characterIcon", &HintsUIView::characterIcon);
}

BRASK_REGISTER_COMPONENT(HintsUIView);

}  // namespace Orvalis::Views
