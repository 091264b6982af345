/*
 * Subscribes the inherited Play to a list of checkable events and keeps the subscriptions together
 * in one collection.
 */
#include "flow/audio/sounds/PlaySoundOnAchieveCheckableEvents.h"

#include "core/checkable_events/ICheckableEventsProvider.h"
#include "platform/reflection/Reflection.h"

namespace Orvalis::Game::Environment {

void PlaySoundOnAchieveCheckableEvents::Start() {
  // Each event triggers Play on its own: two achieved events play the sound twice, and an empty
  // list subscribes to nothing.
  for (const std::string& name : eventsToCheckName)
    onAchieve.Add(checkableEventsProvider->GetCheckableEvent(name)->OnAchieve.Add([this] { Play(); }));
}

void PlaySoundOnAchieveCheckableEvents::Reflect(Engine::TypeBuilder<PlaySoundOnAchieveCheckableEvents>& t) {
  t.Base<PlaySoundOnAchieveBase>().Field("eventsToCheckName", &PlaySoundOnAchieveCheckableEvents::eventsToCheckName);
}

BRASK_REGISTER_COMPONENT(PlaySoundOnAchieveCheckableEvents);

}  // namespace Orvalis::Game::Environment
