/*
 * Loads the authored seconds into a float that Update lowers by the frame time, then looks the
 * event up by name and achieves it. The `countDown` flag gates Update; achieving the event, the
 * game's end and destruction clear it.
 */
#include "world/puzzles/counters/AchieveCheckableEventOnTimePlaying.h"

#include "core/checkable_events/ICheckableEventsProvider.h"
#include "core/services/IGameRestarter.h"
#include "platform/core/Time.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"

namespace Orvalis::Game::Environment {

void AchieveCheckableEventOnTimePlaying::Inject(Engine::Resolver& resolver) {
  checkableEventsProvider = &resolver.Resolve<CheckableEvents::ICheckableEventsProvider>();
  gameRestarter = &resolver.Resolve<IGameRestarter>();
}

void AchieveCheckableEventOnTimePlaying::Start() {
  secondsWaiting = static_cast<float>(secondsToWait);
  endGame = gameRestarter->OnEndGame.Add([this] { CancelCountDown(); });
  countDown = true;
}

void AchieveCheckableEventOnTimePlaying::Update() {
  if (!countDown) return;
  secondsWaiting -= Engine::Time::DeltaTime();
  // Fires on the first frame that reaches or passes zero: 1 second with frames of 0.4 ends on the
  // third, at about -0.2. A wait of 0 ends on the first update.
  if (secondsWaiting <= 0.0f) AchieveEvent();
}

void AchieveCheckableEventOnTimePlaying::AchieveEvent() {
  auto event = checkableEventsProvider->GetCheckableEvent(eventToAchieveName);
  // Returns with `countDown` still set, so Update comes back here on the next frame.
  if (achieveEventJustOnce && event->Achieved()) return;
  event->Achieve();
  countDown = false;
}

void AchieveCheckableEventOnTimePlaying::OnDestroy() {
  countDown = false;
  // Drops the end-of-game handler, which captures `this`.
  endGame = {};
}

void AchieveCheckableEventOnTimePlaying::Reflect(Engine::TypeBuilder<AchieveCheckableEventOnTimePlaying>& t) {
  t.Field("secondsToWait", &AchieveCheckableEventOnTimePlaying::secondsToWait)
      .Field("eventToAchieveName", &AchieveCheckableEventOnTimePlaying::eventToAchieveName)
      .Field("achieveEventJustOnce", &AchieveCheckableEventOnTimePlaying::achieveEventJustOnce);
}

BRASK_REGISTER_COMPONENT(AchieveCheckableEventOnTimePlaying);

}  // namespace Orvalis::Game::Environment
