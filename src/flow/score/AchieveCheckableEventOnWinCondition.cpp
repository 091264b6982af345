/*
 * Answers a win by achieving one checkable event, looked up by its authored name at the moment of
 * the win.
 */
#include "flow/score/AchieveCheckableEventOnWinCondition.h"

#include "core/checkable_events/ICheckableEventsProvider.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"

namespace Orvalis::Game {

void AchieveCheckableEventOnWinCondition::Inject(Engine::Resolver& resolver) {
  // This override replaces the base class's injection, so that has to be called explicitly.
  OnWinCondition::Inject(resolver);
  checkableEventsProvider = &resolver.Resolve<CheckableEvents::ICheckableEventsProvider>();
}

void AchieveCheckableEventOnWinCondition::DoOnWinCondition() {
  auto event = checkableEventsProvider->GetCheckableEvent(eventToAchieveOnCheatName);
  // With the flag off, each win calls Achieve again, even on an event already achieved.
  if (achieveEventJustOnce && event->Achieved()) return;
  event->Achieve();
}

void AchieveCheckableEventOnWinCondition::Reflect(Engine::TypeBuilder<AchieveCheckableEventOnWinCondition>& t) {
  t.Base<OnWinCondition>()
      .Field("eventToAchieveOnCheatName", &AchieveCheckableEventOnWinCondition::eventToAchieveOnCheatName)
      .Field("achieveEventJustOnce", &AchieveCheckableEventOnWinCondition::achieveEventJustOnce);
}

BRASK_REGISTER_COMPONENT(AchieveCheckableEventOnWinCondition);

}  // namespace Orvalis::Game
