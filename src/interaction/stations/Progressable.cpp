/*
 * After an initial delay the chain has its source choose stations, switches all of them off and
 * turns the first one on. Events drive it from there: an appear-item source hands out an object,
 * the station forwards it once, and Progress enables and follows the next station before the
 * listeners hear of the item. The chain's counter is both the number of reports so far and the
 * index into the chosen list, so the order of drawing is the order of play. The source's
 * Initialize must come before any lookup by index, because it fills that list.
 */
#include "interaction/stations/Progressable.h"

#include <fmt/format.h>

#include "core/checkable_events/ICheckableEventsProvider.h"
#include "core/game/data/ByDifficultyIntProvider.h"
#include "core/utils/ITimeAdapter.h"
#include "interaction/Interactable.h"
#include "interaction/items/AppearItemSources.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/di/Resolver.h"
#include "platform/level/DataAsset.h"
#include "platform/reflection/Reflection.h"
#include "platform/render/mesh/Mesh.h"
#include "platform/render/mesh/MeshFilter.h"

namespace Orvalis::Game::Interaction {

// ---- Stations --------------------------------------------------------------------------------

InteractableProgressableOnAppearItem::InteractableProgressableOnAppearItem(
    const InteractableProgressableOnAppearItem& other)
    : InteractableProgressableBase(other), source(other.source), mesh(other.mesh) {}

// The subscription is left as it was: its handler is bound to the other station's address, so a
// copy has to run Initialize to listen for itself.
InteractableProgressableOnAppearItem& InteractableProgressableOnAppearItem::operator=(
    const InteractableProgressableOnAppearItem& other) {
  InteractableProgressableBase::operator=(other);
  source = other.source;
  mesh = other.mesh;
  return *this;
}

void InteractableProgressableOnAppearItem::Initialize() {
  AppearItemAssetSource* appear = source.Get();
  // A chain that reaches such a station stays there, since nothing here raises its event.
  if (!appear) {
    Engine::Debug::LogWarning("A station of a progressable chain has no 'source'; it never reports");
    return;
  }
  // The handler holds this station's address, so the vector that stores the stations must not be
  // resized while the subscription lives.
  onSpawnItem = appear->OnSpawnItem.Add([this](Engine::GameObject* item, Engine::CancellationToken) {
    Engine::Debug::Log("On Spawn Item on ProgressableAppearItem");
    // Reports once: the subscription ends before the listeners run.
    onSpawnItem.Reset();
    OnProgressEvent.Raise(item);
  });
}

void InteractableProgressableOnAppearItem::SetItemAsset(std::shared_ptr<Engine::DataAsset> item) {
  if (AppearItemAssetSource* appear = source.Get()) appear->SetGrabbableItem(std::move(item));
}

// ---- Station source --------------------------------------------------------------------------

void InteractablesProgressableSourceOnSpawnItem::Initialize() {
  Engine::Debug::Log("Initialize Source Overrided");
  // The list is rebuilt before the base class draws from it, and clearing it keeps a second
  // Initialize from listing stations twice. Its entries point into the authored vector.
  progressableInteractables.clear();
  for (auto& station : interactableProgressableOnAppearItems) progressableInteractables.push_back(&station);
  InteractablesProgressableSource::Initialize();
}

InteractableProgressableOnAppearItem* InteractablesProgressableSourceOnSpawnItem::Station(int index) {
  // An index outside the chosen stations gives null here too, so callers must check the result.
  return dynamic_cast<InteractableProgressableOnAppearItem*>(GetInteractableFromSelectedGroupByID(index));
}

// Draws the play order without repeats. With five stations, a fixed first of 2 and an amount of 3,
// station 2 goes in first, then two of the remaining four are drawn. With an amount of 1 the same
// setup still ends with two stations.
void InteractablesProgressableSource::Initialize() {
  Data::ByDifficultyIntProvider* amount = interactableAmountByDifficultyMode.Get();
  // Without a provider the amount is 0, which leaves just the one guaranteed draw.
  selectAmount = amount ? amount->GetData() : 0;
  Engine::Debug::Log("Initialize Source Virtual");
  selectedProgressableInteractables.clear();
  // Drawing erases from this copy, so no station comes up twice and the full list stays whole for
  // DisableAll.
  std::vector<IInteractableProgressable<ItemObject>*> remaining = progressableInteractables;
  if (useFirstInteractableOfAvailableItems != -1) {
    const int first = useFirstInteractableOfAvailableItems;
    if (first >= 0 && first < static_cast<int>(remaining.size())) {
      selectedProgressableInteractables.push_back(remaining[first]);
      remaining.erase(remaining.begin() + first);
    } else {
      Engine::Debug::LogWarning(fmt::format("{}: 'useFirstInteractableOfAvailableItems' {} is not a station (it has {}); "
                                            "every station is drawn",
                                            gameObject().Name(), first, remaining.size()));
    }
  }
  // At least one station is drawn, even when the fixed first one already makes the amount.
  do {
    // The amount may exceed the supply: with three stations and an amount of 5, the loop ends here
    // after three.
    if (remaining.empty()) break;
    const int index = Engine::Random::Range(0, static_cast<int>(remaining.size()));
    selectedProgressableInteractables.push_back(remaining[index]);
    remaining.erase(remaining.begin() + index);
  } while (static_cast<int>(selectedProgressableInteractables.size()) < selectAmount);
  // Only chosen stations subscribe to their item source; the others cannot report.
  for (auto* station : selectedProgressableInteractables) station->Initialize();
}

IInteractableProgressable<ItemObject>* InteractablesProgressableSource::GetInteractableFromSelectedGroupByID(
    int id) const {
  if (!AreInteractablesAvailable(id)) {
    Engine::Debug::LogWarning(fmt::format("{}: no chosen station {}", gameObject().Name(), id));
    return nullptr;
  }
  return selectedProgressableInteractables[id];
}

void InteractablesProgressableSource::DisableAll() {
  // Walks the full list, not just the chosen stations, so those left out of the draw are switched
  // off as well.
  for (auto* station : ProgressableInteractables())
    for (const auto& interactable : station->Interactables())
      if (Interactable* i = interactable.Get()) i->SetEnabled(false);
}

void InteractablesProgressableSource::SetEnabled(int id, bool enabled) {
  if (auto* station = GetInteractableFromSelectedGroupByID(id))
    for (const auto& interactable : station->Interactables())
      if (Interactable* i = interactable.Get()) i->SetEnabled(enabled);
}

void InteractablesProgressableSource::DisableByID(int id) { SetEnabled(id, false); }
void InteractablesProgressableSource::EnableByID(int id) { SetEnabled(id, true); }

bool InteractablesProgressableSource::AreInteractablesAvailable(int id) const {
  // Progress uses this test to find the end of the chain, which avoids the warning a failed lookup
  // would log.
  return id >= 0 && id < static_cast<int>(selectedProgressableInteractables.size());
}

// ---- Chain -----------------------------------------------------------------------------------

void InteractablesProgressableBase::Inject(Engine::Resolver& resolver) {
  timeAdapter = &resolver.Resolve<Utils::ITimeAdapter>();
  checkableEventsProvider = &resolver.Resolve<CheckableEvents::ICheckableEventsProvider>();
}

void InteractablesProgressableBase::Start() {
  progressValue = 0;
  // Start does not wait for the task, and the empty token cannot cancel it.
  Begin({}).Forget();
}

Engine::Task<> InteractablesProgressableBase::Begin(Engine::CancellationToken token) {
  // Seconds become whole milliseconds by rounding: 0.0016 gives 2, where a plain cast would give
  // 1.
  co_await timeAdapter->Delay(static_cast<int>(std::lround(initializeDelay * 1000.0f)), token);
  // The component may have been destroyed during the delay; going on would enable stations for a
  // chain that is gone.
  if (IsDestroyed()) co_return;
  IInteractablesProgressableSource<ItemObject>* source = Source();
  if (!source) {
    Engine::Debug::LogWarning(gameObject().Name() + ": the chain has no station source");
    co_return;
  }
  // The order matters: Initialize fills the lists the next calls read, and the first station is
  // enabled after DisableAll, which would otherwise switch it off again. If nothing was chosen,
  // the lookups of 0 only warn and the chain stays idle.
  source->Initialize();
  source->DisableAll();
  source->EnableByID(0);
  Follow(0);
}

void InteractablesProgressableBase::Follow(int index) {
  // The old subscription goes first, so the chain listens to one station at most, and to none when
  // the lookup fails.
  onProgress.Reset();
  if (auto* station = Source()->GetInteractableFromSelectedGroupByID(index))
    onProgress = station->OnProgressEvent.Add([this](ItemObject value) { Progress(value); });
}

void InteractablesProgressableBase::Progress(ItemObject value) {
  // With three chosen stations, the first two reports raise the counter to 1 and 2 and move the
  // chain on. The third makes it 3, which is out of range, so the event is achieved and that last
  // item is not passed to the listeners.
  ++progressValue;
  IInteractablesProgressableSource<ItemObject>* source = Source();
  if (source->AreInteractablesAvailable(progressValue)) {
    source->EnableByID(progressValue);
    Follow(progressValue);
    // Raised last, so listeners find the new index in place and can still prepare the station that
    // has just become current.
    OnProgress(value);
  } else if (!achieveEventOnComplete.empty()) {
    checkableEventsProvider->GetCheckableEvent(achieveEventOnComplete)->Achieve();
  }
}

void InteractablesProgressableBase::OnDestroy() { onProgress.Reset(); }

// ---- Listeners -------------------------------------------------------------------------------

void InteractablesProgressableEventChangeMeshOnSpawnItem::Awake() {
  if (InteractablesProgressableOnSpawnItem* chain = progressable.Get())
    subscription = chain->OnSpawnItem.Add([this](ItemObject item, int index) { OnSpawnItem(item, index); });
}

void InteractablesProgressableEventChangeMeshOnSpawnItem::OnSpawnItem(ItemObject item, int index) {
  InteractablesProgressableOnSpawnItem* chain = progressable.Get();
  if (!item || !chain || !chain->Source()) return;
  InteractableProgressableOnAppearItem* station = chain->Source()->Station(index);
  // The search includes inactive children, so a mesh that is still hidden on the item is found.
  auto* filter = item->GetComponentInChildren<Engine::MeshFilter>(true);
  // The item comes from the station before: the first one handed out arrives with index 1 and
  // takes the mesh of the second station.
  if (station && filter) filter->SetMesh(station->GetMesh());
}

void InteractablesProgressableEventUpdateNextItemAssetOnSpawnItem::Awake() {
  if (InteractablesProgressableOnSpawnItem* chain = progressable.Get())
    subscription = chain->OnSpawnItem.Add([this](ItemObject item, int index) { OnSpawnItem(item, index); });
}

void InteractablesProgressableEventUpdateNextItemAssetOnSpawnItem::OnSpawnItem(ItemObject, int index) {
  InteractablesProgressableOnSpawnItem* chain = progressable.Get();
  // The list may be shorter than the chain; stations past its end keep the asset they have. The
  // first index to arrive is 1, so the entry at 1 goes to the second station.
  if (!chain || !chain->Source() || index < 0 || index >= static_cast<int>(hiddenItems.size())) return;
  if (InteractableProgressableOnAppearItem* station = chain->Source()->Station(index))
    station->SetItemAsset(hiddenItems[index]);
}

// ---- Registration ----------------------------------------------------------------------------

void InteractableProgressableBase::Reflect(Engine::TypeBuilder<InteractableProgressableBase>& t) {
  t.Field("interactables", &InteractableProgressableBase::interactables);
}
void InteractableProgressableOnAppearItem::Reflect(Engine::TypeBuilder<InteractableProgressableOnAppearItem>& t) {
  // The inherited interactables field is listed again because no Base call brings it in here.
  t.Field("interactables", &InteractableProgressableOnAppearItem::interactables)
      .Field("source", &InteractableProgressableOnAppearItem::source)
      .Field("mesh", &InteractableProgressableOnAppearItem::mesh);
}
void InteractablesProgressableSource::Reflect(Engine::TypeBuilder<InteractablesProgressableSource>& t) {
  t.Field("useFirstInteractableOfAvailableItems", &InteractablesProgressableSource::useFirstInteractableOfAvailableItems)
      .Field("selectAmount", &InteractablesProgressableSource::selectAmount)
      .Field("interactableAmountByDifficultyMode", &InteractablesProgressableSource::interactableAmountByDifficultyMode);
}
void InteractablesProgressableSourceOnSpawnItem::Reflect(
    Engine::TypeBuilder<InteractablesProgressableSourceOnSpawnItem>& t) {
  // Base adds the inherited authored fields, such as the fixed first station.
  t.Base<InteractablesProgressableSource>().Field(
      "interactableProgressableOnAppearItems",
      &InteractablesProgressableSourceOnSpawnItem::interactableProgressableOnAppearItems);
}
void InteractablesProgressableBase::Reflect(Engine::TypeBuilder<InteractablesProgressableBase>& t) {
  t.Field("initializeDelay", &InteractablesProgressableBase::initializeDelay)
      .Field("achieveEventOnComplete", &InteractablesProgressableBase::achieveEventOnComplete);
}
void InteractablesProgressableOnSpawnItem::Reflect(Engine::TypeBuilder<InteractablesProgressableOnSpawnItem>& t) {
  t.Base<InteractablesProgressableBase>().Field("source", &InteractablesProgressableOnSpawnItem::source);
}
void InteractablesProgressableEventChangeMeshOnSpawnItem::Reflect(
    Engine::TypeBuilder<InteractablesProgressableEventChangeMeshOnSpawnItem>& t) {
  t.Field("progressable", &InteractablesProgressableEventChangeMeshOnSpawnItem::progressable);
}
void InteractablesProgressableEventUpdateNextItemAssetOnSpawnItem::Reflect(
    Engine::TypeBuilder<InteractablesProgressableEventUpdateNextItemAssetOnSpawnItem>& t) {
  t.Field("progressable", &InteractablesProgressableEventUpdateNextItemAssetOnSpawnItem::progressable)
      .Field("hiddenItems", &InteractablesProgressableEventUpdateNextItemAssetOnSpawnItem::hiddenItems);
}

// Only the concrete components are registered. Stations are plain records inside the source's
// field, and the two base classes are abstract.
BRASK_REGISTER_COMPONENT(InteractablesProgressableSourceOnSpawnItem);
BRASK_REGISTER_COMPONENT(InteractablesProgressableOnSpawnItem);
BRASK_REGISTER_COMPONENT(InteractablesProgressableEventChangeMeshOnSpawnItem);
BRASK_REGISTER_COMPONENT(InteractablesProgressableEventUpdateNextItemAssetOnSpawnItem);

}  // namespace Orvalis::Game::Interaction
