/*
 * Turns zone entries into ambient sound crossfades and reverb switches. Begin lists the zones and
 * subscribes to the detector and to an end event; each entry then goes through EnterZone, which
 * starts a transition if the sound differs and always switches reverb. Transition is a coroutine
 * guarded by doingTransition, so one crossfade runs at a time and a later request waits in
 * pendingAmbientSound. Inject must run before a start call, as Begin's callers read gameRestarter.
 */
#include "flow/audio/AudioZonesController.h"

#include "ai/zones/IZoneDetector.h"
#include "core/services/IAudioProvider.h"
#include "core/services/IGameRestarter.h"
#include "core/utils/ITimeAdapter.h"
#include "flow/audio/AudioZone.h"
#include "flow/audio/MasterAudioItemResult.h"
#include "platform/audio/AudioReverbZone.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SoundGroup.h"
#include "platform/audio/SoundVariation.h"
#include "platform/core/Runtime.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"

namespace Orvalis::Game::Audio {

void AudioZonesController::Inject(Engine::Resolver& resolver) {
  audioProvider = &resolver.Resolve<IAudioProvider>();
  timeAdapter = &resolver.Resolve<Utils::ITimeAdapter>();
  gameRestarter = &resolver.Resolve<IGameRestarter>();
}

void AudioZonesController::OnStartGame(IA::IZoneDetector* newDetector) { Begin(newDetector, gameRestarter->OnEndGame); }

void AudioZonesController::OnStartLevel(IA::IZoneDetector* newDetector) {
  Begin(newDetector, gameRestarter->OnEndLevel);
}

// Game and level starts differ only in the event that ends them. The zone list is taken once,
// here, so zones created later are not in it.
void AudioZonesController::Begin(IA::IZoneDetector* newDetector, Engine::Event<>& endEvent) {
  onEnd = endEvent.Add([this] { End(); });
  detector = newDetector;
  // Forgotten, not stopped: the previous game's end has faded it out.
  currentAmbientSound.reset();
  currentReverbZone = nullptr;
  pendingAmbientSound.reset();
  zonesStatus.clear();
  for (AudioZone* zone : Engine::FindObjectsOfType<AudioZone>()) zonesStatus.push_back({zone, false});
  // Dropped before the null test, so a start without a detector does not keep listening to the
  // earlier one.
  onEnterAudioZone.Reset();
  if (detector)
    onEnterAudioZone = detector->OnEnterAudioZone.Add([this](IAudioZone* zone, Engine::CancellationToken) {
      EnterZone(zone);
    });
}

void AudioZonesController::ForceEnterZone(IAudioZone* zone, Engine::CancellationToken) { EnterZone(zone); }

// Finds the playing zone by sound name, not by identity: with "wind" playing, entering a second
// "wind" zone starts no transition, while entering a "rain" zone does.
void AudioZonesController::EnterZone(IAudioZone* zone) {
  if (!zone) return;
  const IAudioZone* playingZone = nullptr;
  if (currentAmbientSound) {
    for (const AudioZoneStatus& status : zonesStatus) {
      const IAudioZone* listed = status.zone.Get();
      if (listed && listed->AmbientSound() == currentAmbientSound->SoundName()) {
        playingZone = listed;
        break;
      }
    }
    // No listed, living zone has this sound any more. It is forgotten without a fade, and the
    // entered zone's sound starts as if nothing played.
    if (!playingZone) currentAmbientSound.reset();
  }
  if (!playingZone || zone->AmbientSound() != playingZone->AmbientSound())
    StartTransition(zone->AmbientSound());
  else
    pendingAmbientSound.reset();  // back in the playing zone: an earlier pending entry is stale
  SwitchReverb(*zone);
}

void AudioZonesController::SwitchReverb(IAudioZone& zone) {
  Engine::AudioReverbZone* reverb = zone.ReverbZone();
  Engine::AudioReverbZone* current = currentReverbZone.Get();
  if (!zone.ReverbActivated()) {
    if (current) current->SetEnabled(false);  // stays recorded as current
    return;
  }
  // Reverb is activated but no reverb zone is set: the current one stays as it is.
  if (!reverb) return;
  reverb->SetEnabled(true);
  // The comparison keeps a reverb shared by two zones from being switched off right after it was
  // enabled.
  if (current && current != reverb) current->SetEnabled(false);
  currentReverbZone = reverb;
}

void AudioZonesController::StartTransition(const std::string& sound) {
  // Ends the waits of a running transition at the next frame, so a pending sound follows soon.
  if (transitionCancellationToken) transitionCancellationToken->Cancel();
  // A cancelled source stays cancelled, so the waits that follow need a new one.
  transitionCancellationToken = std::make_unique<Engine::CancellationTokenSource>();
  if (doingTransition) {
    // Overwrites an earlier pending sound: entries for B and then C during a transition leave only
    // C.
    pendingAmbientSound = sound;
    return;
  }
  Transition(sound).Forget();
}

// The name is taken by value because the coroutine goes on after its caller's string may have
// changed or gone.
Engine::Task<> AudioZonesController::Transition(std::string sound) {
  if (doingTransition) co_return;
  doingTransition = true;
  Engine::AudioSystem& package = Engine::AudioSystem::Current();
  package.StopAllOfSoundGroup(sound);

  // Keeps the outgoing play alive after currentAmbientSound is overwritten, as it is still to be
  // faded and stopped.
  std::shared_ptr<MasterAudioItemResult> old = currentAmbientSound;
  if (old) old->actingVariation()->FadeToVolume(0.0f, transitionDuration);

  // Starts at volume 0, so that the fade below raises it to its group's volume.
  std::shared_ptr<IAudioResult> played = audioProvider->PlaySound(sound, 0.0f, 1.0f, 0.0f);
  // Null when nothing was played; the old sound still fades out and the waits still run.
  currentAmbientSound = std::dynamic_pointer_cast<MasterAudioItemResult>(played);
  if (currentAmbientSound) {
    Engine::SoundVariation* instance = currentAmbientSound->actingVariation();
    instance->FadeToVolume(instance->Group().Volume(), transitionDuration);
  }

  const Utils::TimeSpan duration(transitionDuration);
  if (old) {
    package.FadeOutAllOfSoundGroup(old->SoundName(), transitionDuration);
    old->actingVariation()->FadeOutNow(transitionDuration);
    const Engine::CancellationToken token = transitionCancellationToken->Token();
    co_await timeAdapter->Delay(duration, token);
    old->actingVariation()->Stop();
  }
  // Read again, since StartTransition may have replaced the source during the first wait. With an
  // old sound there are two waits, 0.5 s + 0.5 s at the default duration; without one, a single
  // wait.
  const Engine::CancellationToken token = transitionCancellationToken->Token();
  co_await timeAdapter->Delay(duration, token);
  // Must be cleared before the pending sound starts, or the guard at the top of Transition would
  // drop it.
  doingTransition = false;

  if (pendingAmbientSound) {
    // Copied out first, because the reset destroys the stored string.
    const std::string next = *pendingAmbientSound;
    pendingAmbientSound.reset();
    const bool alreadyPlaying = currentAmbientSound && currentAmbientSound->SoundName() == next;
    if (!alreadyPlaying) {
      Engine::Task<> following = Transition(next);
      following.Forget();
    }
  }
}

void AudioZonesController::End() {
  onEnd.Reset();
  onEnterAudioZone.Reset();
  // Keeps a transition that is still running from starting another sound after the end.
  pendingAmbientSound.reset();
  if (currentAmbientSound) FadeOutAtEnd(currentAmbientSound).Forget();
}

// Holds its own reference, so Begin may forget the sound while it fades. The token is that of the
// latest transition: a new StartTransition cancels it and cuts this wait short.
Engine::Task<> AudioZonesController::FadeOutAtEnd(std::shared_ptr<MasterAudioItemResult> sound) {
  sound->actingVariation()->FadeToVolume(0.0f, EndFadeSeconds);
  const Engine::CancellationToken token = transitionCancellationToken ? transitionCancellationToken->Token()
                                                                      : Engine::CancellationToken();
  co_await timeAdapter->Delay(Utils::TimeSpan(EndFadeSeconds), token);
  sound->actingVariation()->Stop();
}

void AudioZonesController::Reflect(Engine::TypeBuilder<AudioZonesController>& t) {
  t.Field("transitionDuration", &AudioZonesController::transitionDuration);
}

BRASK_REGISTER_COMPONENT(AudioZonesController);

}  // namespace Orvalis::Game::Audio
