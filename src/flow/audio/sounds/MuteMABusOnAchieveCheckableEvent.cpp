/*
 * Silences one audio bus when a checkable event is achieved, finding the bus through a sound group
 * that plays on it. Start resolves the bus and remembers its name and configured volume.
 * Achievements, optional failures and destruction then all go through FadeTo, which addresses the
 * bus by that name.
 */
#include "flow/audio/sounds/MuteMABusOnAchieveCheckableEvent.h"

#include <fmt/format.h>

#include "core/checkable_events/ICheckableEventsProvider.h"
#include "core/services/IAudioProvider.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Debug.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"

namespace Orvalis::Game::Environment {

void MuteMABusOnAchieveCheckableEvent::Inject(Engine::Resolver& resolver) {
  checkableEventsProvider = &resolver.Resolve<CheckableEvents::ICheckableEventsProvider>();
  audioProvider = &resolver.Resolve<Audio::IAudioProvider>();
}

void MuteMABusOnAchieveCheckableEvent::Start() {
  Engine::AudioSystem& package = Engine::AudioSystem::Current();
  soundGroup = package.GetGroup(soundInDesiredBus);
  Engine::AudioBus* bus = package.BusOfGroup(soundInDesiredBus);
  // Returning here leaves busName empty, which later tells OnDestroy that there is no bus to
  // restore.
  if (!soundGroup || !bus) {
    Engine::Debug::LogWarning(fmt::format("{}: 'soundInDesiredBus' '{}' names no sound group routed to a bus", Name(),
                                          soundInDesiredBus));
    return;
  }
  busName = bus->Name();
  Engine::Debug::Log("Sound Group = " + soundGroup->Name() + " - Bus = " + busName);
  // The value every restore fades back to: with 0.8 configured, a failure or the component's
  // destruction fades to 0.8, not to full volume.
  busOldVolume = bus->ConfiguredVolume();

  auto event = checkableEventsProvider->GetCheckableEvent(eventToCheckName);
  onAchieve = event->OnAchieve.Add([this] { FadeTo(0.0f); });
  // Without this option, nothing in this component raises the bus again after an achievement until
  // OnDestroy.
  if (restoreVolumeOnEventFail) onFail = event->OnFail.Add([this] { FadeTo(busOldVolume); });
}

void MuteMABusOnAchieveCheckableEvent::OnDestroy() {
  // Restores even if the event was never achieved. If Start found no bus, busOldVolume still holds
  // its default of 1 and must not be applied.
  if (!busName.empty()) FadeTo(busOldVolume);
  onAchieve.Reset();
  onFail.Reset();
}

void MuteMABusOnAchieveCheckableEvent::FadeTo(float volume) const {
  // At shutdown the package may already be gone.
  if (Engine::AudioSystem* package = Engine::AudioSystem::Find()) package->FadeBusToVolume(busName, volume, FadeSeconds);
}

void MuteMABusOnAchieveCheckableEvent::Reflect(Engine::TypeBuilder<MuteMABusOnAchieveCheckableEvent>& t) {
  t.Field("soundInDesiredBus", &MuteMABusOnAchieveCheckableEvent::soundInDesiredBus).Names(Engine::NameKind::SoundGroup)
      .Field("eventToCheckName", &MuteMABusOnAchieveCheckableEvent::eventToCheckName)
      .Field("restoreVolumeOnEventFail", &MuteMABusOnAchieveCheckableEvent::restoreVolumeOnEventFail);
}

BRASK_REGISTER_COMPONENT(MuteMABusOnAchieveCheckableEvent);

}  // namespace Orvalis::Game::Environment
