/*
 * Keeps one entry of an ordered list current and moves a character along it as named events are
 * achieved. Awake subscribes OnAchieve to the events; when it runs, it recounts the list from the
 * head, shows the destination it settles on and passes it to the IDestinationSettable.
 * nextDestinationEvents carries the result to NextDestination and GoToNextDestination. The
 * provider has to be injected before Awake, since the subscriptions are made only there.
 */
#include "ai/behaviours/NPCDestinationsManager.h"

#include <fmt/format.h>

#include "ai/behaviours/IDestinationSettable.h"
#include "core/checkable_events/ICheckableEventsProvider.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"

namespace Orvalis::Game::IA {

void NPCDestinationsManager::Inject(Engine::Resolver& resolver) {
  checkableEventsProvider = resolver.TryResolve<CheckableEvents::ICheckableEventsProvider>();
}

void NPCDestinationsManager::Awake() {
  npcDestinationSettable = GetComponent<IDestinationSettable>();
  // front() on an empty vector is undefined, so an empty list has to leave before the end of this
  // method.
  if (destinationsWithEventsToCheck.empty()) {
    Engine::Debug::LogWarning(
        fmt::format("{}: 'destinationsWithEventsToCheck' is empty; the character is sent nowhere", Name()));
    return;
  }
  for (const DestinationCheckableEvents& entry : destinationsWithEventsToCheck) {
    if (checkableEventsProvider)
      for (const std::string& name : entry.events) {
        auto event = checkableEventsProvider->GetCheckableEvent(name);
        if (!event) continue;
        subscriptions.push_back(event->OnAchieve.Add([this] { OnAchieve(); }));
        // Moved only after the subscription has used the pointer. watched keeps a reference to the
        // event, and subscriptions, declared after it, is destroyed first.
        watched.push_back(std::move(event));
      }
    SetActive(entry, false);
  }
  nextDestinationEvents = 0;
  SetActive(destinationsWithEventsToCheck.front(), true);
}

Engine::Transform* NPCDestinationsManager::NextDestination() const {
  if (destinationsWithEventsToCheck.empty()) return nullptr;
  return destinationsWithEventsToCheck[nextDestinationEvents].destination.Get();
}

bool NPCDestinationsManager::Unlocked(const DestinationCheckableEvents& entry) const {
  if (!checkableEventsProvider) return entry.events.empty();
  for (const std::string& name : entry.events) {
    auto event = checkableEventsProvider->GetCheckableEvent(name);
    // A name the provider does not know keeps its entry locked, though Awake merely skips it, so
    // the unlocked run cannot get past that entry.
    if (!event || !event->Achieved()) return false;
  }
  return true;
}

void NPCDestinationsManager::SetActive(const DestinationCheckableEvents& entry, bool active) {
  if (Engine::Transform* at = entry.destination.Get()) at->gameObject().SetActive(active);
}

void NPCDestinationsManager::Send(const DestinationCheckableEvents& entry) {
  if (npcDestinationSettable) npcDestinationSettable->SetNextDestination(entry.destination.Get());
}

void NPCDestinationsManager::OnAchieve() {
  if (destinationsWithEventsToCheck.empty()) return;
  nextDestinationEvents = 0;
  // With A and B unlocked and C locked, i = 0 and 1 switch A and B off and leave the index at 1,
  // then C stops the loop and B is switched on again. With A locked the index is still 0, so A
  // itself comes back on.
  for (size_t i = 0; i < destinationsWithEventsToCheck.size(); ++i) {
    const DestinationCheckableEvents& entry = destinationsWithEventsToCheck[i];
    SetActive(entry, false);
    if (!Unlocked(entry)) {
      const DestinationCheckableEvents& next = destinationsWithEventsToCheck[nextDestinationEvents];
      SetActive(next, true);
      Send(next);
      return;
    }
    nextDestinationEvents = i;
  }
  // The loop has left the index at the last entry, and no line below sets it back; the next
  // recount does.
  const DestinationCheckableEvents& last = destinationsWithEventsToCheck.back();
  SetActive(last, true);
  Send(last);
  if (!checkableEventsProvider) return;
  for (const DestinationCheckableEvents& entry : destinationsWithEventsToCheck)
    for (const std::string& name : entry.events)
      if (auto event = checkableEventsProvider->GetCheckableEvent(name)) event->Fail();
}

void NPCDestinationsManager::GoToNextDestination() {
  if (destinationsWithEventsToCheck.empty()) return;
  // The names of the entry current when the call started, copied: each achievement may move on.
  const std::vector<std::string> names = destinationsWithEventsToCheck[nextDestinationEvents].events;
  if (checkableEventsProvider)
    for (const std::string& name : names)
      if (auto event = checkableEventsProvider->GetCheckableEvent(name)) event->Achieve();
  // Indexed afresh, since OnAchieve may have changed the index during the calls above; with no
  // provider this just sends the current entry again.
  Send(destinationsWithEventsToCheck[nextDestinationEvents]);
}

void NPCDestinationsManager::Reflect(Engine::TypeBuilder<NPCDestinationsManager>& t) {
  t.Field("destinationsWithEventsToCheck", &NPCDestinationsManager::destinationsWithEventsToCheck);
}

BRASK_REGISTER_COMPONENT(NPCDestinationsManager);

}  // namespace Orvalis::Game::IA
