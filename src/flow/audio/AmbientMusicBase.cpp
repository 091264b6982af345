/*
 * Runs the ambient music as a coroutine that alternates a silent wait with a piece of music. Each
 * round makes one stop signal, shared through tcs, which cuts short whichever wait is running. The
 * event handlers steer the loop through that signal and the playing flag: a signal with playing
 * still set means a chase, one with playing cleared means a stop. The generation number retires a
 * loop once a newer one has started.
 */
#include "flow/audio/AmbientMusicBase.h"

#include <fmt/format.h>

#include "core/services/IEnemiesStarter.h"
#include "core/services/IGameRestarter.h"
#include "core/utils/ITimeAdapter.h"
#include "core/utils/Milliseconds.h"
#include "flow/audio/IMusicController.h"
#include "platform/core/Debug.h"
#include "platform/core/math/Random.h"
#include "platform/core/Runtime.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"
#include "player/chase/IPlayerChaseDetector.h"

namespace Orvalis::Game::Audio {

void AmbientMusicBase::Inject(Engine::Resolver& resolver) {
  timeAdapter = &resolver.Resolve<Utils::ITimeAdapter>();
  gameRestarter = &resolver.Resolve<IGameRestarter>();
  chaseAudioBehaviour = &resolver.Resolve<Player::IPlayerChaseDetector>();
  musicController = &resolver.Resolve<IMusicController>();
}

// Relies on Inject having run: a service still null here is passed over, and its events are never
// heard.
void AmbientMusicBase::Awake() {
  if (gameRestarter) onEndGame = gameRestarter->OnEndGame.Add([this] { OnEndGame(); });
  if (chaseAudioBehaviour) {
    onStartChase = chaseAudioBehaviour->OnStartChase.Add([this] { OnStartChase(); });
    onEndChase = chaseAudioBehaviour->OnEndChase.Add([this] { OnEndChase(); });
  }
  enemiesStarter = Engine::FindObjectOfType<IEnemiesStarter>();
  if (enemiesStarter)
    onPlayerIsDead = enemiesStarter->OnPlayerIsDead.Add([this] { OnPlayerIsDead(); });
  else
    Engine::Debug::LogWarning(
        fmt::format("{}: no EnemiesStarter in the scenes; the player's death does not stop the music loop", Name()));
}

void AmbientMusicBase::OnDestroy() {
  onEndGame.Reset();
  onStartChase.Reset();
  onEndChase.Reset();
  onPlayerIsDead.Reset();
  // A loop must not go on playing music for a scene that is gone.
  playing = false;
  gameIsPlaying = false;
  // Raised before the signal is completed, so a loop woken by it finds itself replaced and leaves
  // without calling the music controller.
  ++loopGeneration;
  if (tcs) tcs->Complete();
}

void AmbientMusicBase::OnStartGame() {
  Engine::Debug::Log("AmbientMusic - On Start Game");
  gameIsPlaying = true;
  StartLoop();
}

// An older loop is not woken, only outnumbered: if loop 1 sleeps while loop 2 starts, it wakes
// later, compares 1 with 2 and returns.
void AmbientMusicBase::StartLoop() { AmbientLoop(++loopGeneration).Forget(); }

// Returns normally whether the time ran out or the signal came; the caller tells them apart by
// Completed(). The signal is passed by value so that it outlives a replacement of tcs during the
// wait.
Engine::Task<> AmbientMusicBase::WaitOrStop(int seconds, std::shared_ptr<StopSignal> signal) {
  try {
    const Engine::CancellationToken token = signal->waits.Token();
    co_await timeAdapter->Delay(Utils::Milliseconds(seconds), token);
  } catch (const Engine::OperationCanceled&) {
    // The stop signal ended the wait.
  }
}

Engine::Task<> AmbientMusicBase::AmbientLoop(unsigned generation) {
  playing = true;
  while (playing) {
    auto stop = std::make_shared<StopSignal>();
    tcs = stop;
    const int silence = Engine::Random::Range(musicRateMin, musicRateMax);
    co_await WaitOrStop(silence, stop);
    if (generation != loopGeneration) co_return;

    // A signal during the silence skips the piece, so a chase goes straight to its own music.
    if (!stop->Completed()) {
      if (!ambientMusicNames.empty()) {
        // The upper bound is excluded: three names give an index from 0 to 2.
        const int index = Engine::Random::Range(0, static_cast<int>(ambientMusicNames.size()));
        musicController->ChangeMusic(ambientMusicNames[static_cast<size_t>(index)]);
      }
      const int piece = Engine::Random::Range(minMusicDuration, maxMusicDuration);
      co_await WaitOrStop(piece, stop);
      if (generation != loopGeneration) co_return;
    }

    if (playing) {
      if (stop->Completed()) {
        playing = false;
        musicController->ChangeMusic(chaseMusicName);
      } else {
        // The fade is not awaited, so it plays out within the next round's silence.
        musicController->FadeCurrentMusic(0.0f, fadeTime);
      }
    }
    // Once a chase has ended the loop this leaves no signal behind, so a later stop has none to
    // complete.
    if (tcs == stop) tcs.reset();
  }
}

void AmbientMusicBase::OnStartChase() {
  if (playing) {
    // The woken loop switches to the chase music itself and clears playing; doing it here too
    // would change the music twice.
    if (tcs) tcs->Complete();
  } else {
    musicController->ChangeMusic(chaseMusicName);
  }
}

void AmbientMusicBase::OnEndChase() {
  musicController->FadeCurrentMusic(0.0f, fadeTime);
  // After a death or the end of the game the flag is false, so the music only fades and no loop
  // starts.
  if (gameIsPlaying) StartLoop();
}

void AmbientMusicBase::OnStop() {
  Engine::Debug::Log("AmbientMusic - On Stop Game");
  // Cleared before the signal is completed; otherwise the woken loop would take the stop for a
  // chase and start the chase music.
  playing = false;
  gameIsPlaying = false;
  if (tcs) tcs->Complete();
}

void AmbientMusicBase::OnPlayerIsDead() {
  OnDeadEventReceived();
  OnStop();
}

void AmbientMusicBase::OnEndGame() {
  onEndGame.Reset();
  // With the chase subscriptions gone, a chase that ends after the game has ended can no longer
  // fade the music.
  onStartChase.Reset();
  onEndChase.Reset();
  onPlayerIsDead.Reset();
  OnEndGameEventReceived();
  OnStop();
}

void AmbientMusicBase::Reflect(Engine::TypeBuilder<AmbientMusicBase>& t) {
  t.Field("musicRateMin", &AmbientMusicBase::musicRateMin)
      .Field("minMusicDuration", &AmbientMusicBase::minMusicDuration)
      .Field("maxMusicDuration", &AmbientMusicBase::maxMusicDuration)
      .Field("musicRateMax", &AmbientMusicBase::musicRateMax)
      .Field("fadeTime", &AmbientMusicBase::fadeTime)
      .Field("ambientMusicNames", &AmbientMusicBase::ambientMusicNames).Names(Engine::NameKind::Playlist)
      .Field("chaseMusicName", &AmbientMusicBase::chaseMusicName).Names(Engine::NameKind::Playlist);
}

}  // namespace Orvalis::Game::Audio
