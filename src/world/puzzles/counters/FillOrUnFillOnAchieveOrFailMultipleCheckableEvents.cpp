/*
 * Passes an achieve from the checkable event to its item, from the item to the component through
 * OnFillItem, and from there as a fail to the rest of the group. Those fails come back to the
 * items as OnUnFill, which only logs, so the chain ends there.
 */
#include "world/puzzles/counters/FillOrUnFillOnAchieveOrFailMultipleCheckableEvents.h"

#include "core/checkable_events/ICheckableEventsProvider.h"
#include "platform/core/Debug.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"

namespace Orvalis::Game::Environment {

void FillableItem::OnFill() {
  Engine::Debug::Log("On Fill Fillable Item " + fillUnfillEventName);
  OnFillItem.Raise(fillUnfillEventName);
}

void FillableItem::OnUnFill() const { Engine::Debug::Log("On UNFill Fillable Item " + fillUnfillEventName); }

void FillableItem::Reflect(Engine::TypeBuilder<FillableItem>& t) {
  t.Field("fillUnfillEventName", &FillableItem::fillUnfillEventName);
}

void FillOrUnFillOnAchieveOrFailMultipleCheckableEvents::Inject(Engine::Resolver& resolver) {
  checkableEventsProvider = &resolver.Resolve<CheckableEvents::ICheckableEventsProvider>();
}

void FillOrUnFillOnAchieveOrFailMultipleCheckableEvents::Start() {
  for (FillableItem& item : fillableItems) {
    auto event = checkableEventsProvider->GetCheckableEvent(item.fillUnfillEventName);
    // The handlers hold a reference to the element inside `fillableItems`, so the vector must not
    // be resized or reordered while the subscriptions live.
    subscriptions += event->OnAchieve.Add([&item] { item.OnFill(); });
    subscriptions += event->OnFail.Add([&item] { item.OnUnFill(); });
    subscriptions += item.OnFillItem.Add([this](const std::string& name) { OnFillItem(name); });
  }
}

// The handlers point to this component and its items, so they must go before either does.
void FillOrUnFillOnAchieveOrFailMultipleCheckableEvents::OnDestroy() { subscriptions.Clear(); }

void FillOrUnFillOnAchieveOrFailMultipleCheckableEvents::OnFillItem(const std::string& name) {
  for (const FillableItem& item : fillableItems) {
    // Entries are told apart by name, so two entries with the same name do not fail each other.
    if (item.fillUnfillEventName == name) continue;
    Engine::Debug::Log("Fail event " + item.fillUnfillEventName);
    // Fail is called without looking at the event's state: in a group of three, achieving the
    // second calls it on the first and the third, achieved or not.
    checkableEventsProvider->GetCheckableEvent(item.fillUnfillEventName)->Fail();
  }
}

void FillOrUnFillOnAchieveOrFailMultipleCheckableEvents::Reflect(
    Engine::TypeBuilder<FillOrUnFillOnAchieveOrFailMultipleCheckableEvents>& t) {
  t.Field("fillableItems", &FillOrUnFillOnAchieveOrFailMultipleCheckableEvents::fillableItems);
}

BRASK_REGISTER_COMPONENT(FillOrUnFillOnAchieveOrFailMultipleCheckableEvents);

}  // namespace Orvalis::Game::Environment
