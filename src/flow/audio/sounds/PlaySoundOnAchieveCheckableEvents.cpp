#include "flow/audio/sounds/PlaySoundOnAchieveCheckableEvents.h"

#include "core/checkable_events/ICheckableEventsProvider.h"
#include "core/services/IAudioProvider.h"
#include "platform/core/Transform.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"

namespace Orvalis::Game::Environment {

void PlaySoundOnAchieveCheckableEvents::Inject(Engine::Resolver& resolver) {
  checkableEventsProvider = &resolver.Resolve<CheckableEvents::ICheckableEventsProvider>();
  audioProvider = &resolver.Resolve<Audio::IAudioProvider>();
}

void PlaySoundOnAchieveCheckableEvents::Start() {
  for (const std::string& name : eventsToCheckName)
    onAchieve.Add(checkableEventsProvider->GetCheckableEvent(name)->OnAchieve.Add([this] { Play(); }));
}

void PlaySoundOnAchieveCheckableEvents::Play() {
  if (playIn3D)
    audioProvider->Play3DSoundAtPosition(soundName, transform().Position());
  else
    audioProvider->PlaySound(soundName);
}

void PlaySoundOnAchieveCheckableEvents::Reflect(Engine::TypeBuilder<PlaySoundOnAchieveCheckableEvents>& t) {
  t.Field("soundName", &PlaySoundOnAchieveCheckableEvents::soundName).Names(Engine::NameKind::SoundGroup)
      .Field("eventsToCheckName", &PlaySoundOnAchieveCheckableEvents::eventsToCheckName)
      .Field("playIn3D", &PlaySoundOnAchieveCheckableEvents::playIn3D);
}

BRASK_REGISTER_COMPONENT(PlaySoundOnAchieveCheckableEvents);

}  // namespace Orvalis::Game::Environment
