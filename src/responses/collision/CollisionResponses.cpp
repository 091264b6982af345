#include "core/checkable_events/ICheckableEvent.h"
#include "core/checkable_events/ICheckableEventsProvider.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"
#include "responses/collision/AchieveCheckableEventOnCollision.h"

namespace Orvalis::Game::Interaction {

using CheckableEvents::ICheckableEventsProvider;

void AchieveCheckableEventOnCollision::Inject(Engine::Resolver& r) {
  checkableEventsProvider = &r.Resolve<ICheckableEventsProvider>();
}

void AchieveCheckableEventOnCollision::DoOnCollision(const Engine::Collision&) {
  if (auto event = checkableEventsProvider->GetCheckableEvent(eventToAchieveOnCollisionName))
    if (!achieveEventJustOnce || !event->Achieved()) event->Achieve();
}

void AchieveCheckableEventOnCollision::Reflect(Engine::TypeBuilder<AchieveCheckableEventOnCollision>& t) {
  t.Field("eventToAchieveOnCollisionName", &AchieveCheckableEventOnCollision::eventToAchieveOnCollisionName)
      .Field("achieveEventJustOnce", &AchieveCheckableEventOnCollision::achieveEventJustOnce);
}

BRASK_REGISTER_COMPONENT(AchieveCheckableEventOnCollision);

}  // namespace Orvalis::Game::Interaction
