#include "core/checkable_events/ICheckableEvent.h"
#include "core/checkable_events/ICheckableEventsProvider.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"
#include "responses/select/AchieveCheckableEventOnSelect.h"

namespace Orvalis::Game::Interaction {

using CheckableEvents::ICheckableEventsProvider;

void AchieveCheckableEventOnSelect::Inject(Engine::Resolver& r) {
  checkableEventsProvider = &r.Resolve<ICheckableEventsProvider>();
}

Engine::Task<> AchieveCheckableEventOnSelect::DoOnSelect(Engine::CancellationToken) {
  if (auto event = checkableEventsProvider->GetCheckableEvent(eventToAchieveOnSelectName))
    if (!achieveEventJustOnce || !event->Achieved()) event->Achieve();
  return Engine::Task<>::CompletedTask();
}

Engine::Task<> AchieveCheckableEventOnSelect::DoOnUnselect(Engine::CancellationToken) {
  return Engine::Task<>::CompletedTask();
}

void AchieveCheckableEventOnSelect::Reflect(Engine::TypeBuilder<AchieveCheckableEventOnSelect>& t) {
  t.Field("eventToAchieveOnSelectName", &AchieveCheckableEventOnSelect::eventToAchieveOnSelectName)
      .Field("achieveEventJustOnce", &AchieveCheckableEventOnSelect::achieveEventJustOnce);
}

BRASK_REGISTER_COMPONENT(AchieveCheckableEventOnSelect);

}  // namespace Orvalis::Game::Interaction
