/*
 * Gives the level's sound components their injected services and, for those set off by checkable
 * events, one shared way to play.
 */
#include "flow/audio/sounds/SoundComponent.h"

#include "core/checkable_events/ICheckableEventsProvider.h"
#include "core/services/IAudioProvider.h"
#include "platform/core/Transform.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"

namespace Orvalis::Game::Audio {

void SoundComponent::Inject(Engine::Resolver& resolver) { audioProvider = &resolver.Resolve<IAudioProvider>(); }

void PlaySoundOnAchieveBase::Inject(Engine::Resolver& resolver) {
  // This override replaces the base's injection, so the base is called explicitly; otherwise
  // audioProvider would stay null when Play uses it.
  SoundComponent::Inject(resolver);
  checkableEventsProvider = &resolver.Resolve<CheckableEvents::ICheckableEventsProvider>();
}

void PlaySoundOnAchieveBase::Play() {
  // The position is passed as a point, so a 3D sound stays there when the object moves on.
  if (playIn3D)
    audioProvider->Play3DSoundAtPosition(soundName, transform().Position());
  else
    audioProvider->PlaySound(soundName);
}

void PlaySoundOnAchieveBase::Reflect(Engine::TypeBuilder<PlaySoundOnAchieveBase>& t) {
  t.Field("soundName", &PlaySoundOnAchieveBase::soundName).Names(Engine::NameKind::SoundGroup)
      .Field("playIn3D", &PlaySoundOnAchieveBase::playIn3D);
}

}  // namespace Orvalis::Game::Audio
