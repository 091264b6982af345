#include "flow/audio/sounds/PlaySoundOnAchieveCheckableEvent.h"

#include "core/checkable_events/ICheckableEventsProvider.h"
#include "core/services/IAudioProvider.h"
#include "platform/core/Transform.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"

namespace Orvalis::Game::Environment {

void PlaySoundOnAchieveCheckableEvent::Inject(Engine::Resolver& resolver) {
  checkableEventsProvider = &resolver.Resolve<CheckableEvents::ICheckableEventsProvider>();
  audioProvider = &resolver.Resolve<Audio::IAudioProvider>();
}

void PlaySoundOnAchieveCheckableEvent::Start() {
  onAchieve = checkableEventsProvider->GetCheckableEvent(eventToCheckName)->OnAchieve.Add([this] { Play(); });
}

void PlaySoundOnAchieveCheckableEvent::Play() {
  if (playIn3D)
    audioProvider->Play3DSoundAtPosition(soundName, transform().Position());
  else
    audioProvider->PlaySound(soundName);
}

void PlaySoundOnAchieveCheckableEvent::Reflect(Engine::TypeBuilder<PlaySoundOnAchieveCheckableEvent>& t) {
  t.Field("soundName", &PlaySoundOnAchieveCheckableEvent::soundName).Names(Engine::NameKind::SoundGroup)
      .Field("eventToCheckName", &PlaySoundOnAchieveCheckableEvent::eventToCheckName)
      .Field("playIn3D", &PlaySoundOnAchieveCheckableEvent::playIn3D);
}

BRASK_REGISTER_COMPONENT(PlaySoundOnAchieveCheckableEvent);

}  // namespace Orvalis::Game::Environment
