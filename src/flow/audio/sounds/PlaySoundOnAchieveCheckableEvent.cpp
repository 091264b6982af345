/*
 * Connects one checkable event to the inherited Play, which chooses between 3D and 2D.
 */
#include "flow/audio/sounds/PlaySoundOnAchieveCheckableEvent.h"

#include "core/checkable_events/ICheckableEventsProvider.h"
#include "platform/reflection/Reflection.h"

namespace Orvalis::Game::Environment {

void PlaySoundOnAchieveCheckableEvent::Start() {
  onAchieve = checkableEventsProvider->GetCheckableEvent(eventToCheckName)->OnAchieve.Add([this] { Play(); });
}

void PlaySoundOnAchieveCheckableEvent::Reflect(Engine::TypeBuilder<PlaySoundOnAchieveCheckableEvent>& t) {
  // Base brings in soundName and playIn3D, which the base class reflects, so just the event name
  // is added here.
  t.Base<PlaySoundOnAchieveBase>().Field("eventToCheckName", &PlaySoundOnAchieveCheckableEvent::eventToCheckName);
}

BRASK_REGISTER_COMPONENT(PlaySoundOnAchieveCheckableEvent);

}  // namespace Orvalis::Game::Environment
