/*
 * Turns the state of the audio model into mixer voices once a frame. FrameUpdate gathers playing
 * sounds and songs, gets their samples through SoundOf's cache, sets gains (Spatialize for 3D) and
 * submits the list sorted by id. When capturing, it gives a copy of the same list to a second
 * mixer and renders exactly the frame's share of samples from it, into memory or a file.
 */
#include "platform/audio/output/AudioOutput.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include <glm/geometric.hpp>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/PlaylistController.h"
#include "platform/audio/SoundGroup.h"
#include "platform/audio/SoundVariation.h"
#include "platform/core/Debug.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/level/LevelContext.h"
#include "platform/render/Camera.h"

namespace Engine {

AudioOutput::AudioOutput(Runtime& owner, std::filesystem::path levelFolder, int rate)
    : runtime(owner), folders{std::move(levelFolder)}, mixer(rate), captureMixer(rate) {
  captured.rate = rate;
  voices.reserve(64);
  runtime.AddSystem(*this);
}

AudioOutput::~AudioOutput() { runtime.RemoveSystem(*this); }

void AudioOutput::SetFolders(std::vector<std::filesystem::path> levelFolders) {
  // An empty list keeps the folders already set.
  if (levelFolders.empty()) return;
  folders = std::move(levelFolders);
  // The cache is keyed by name alone, and a name may lead to another file in the new folders.
  // Names that failed before get another try as well.
  sounds.clear();
}

// Answers null for a file that cannot be used. That null is cached like a sound, so the file is
// neither read nor reported again until SetFolders clears the cache.
std::shared_ptr<const PcmSound> AudioOutput::SoundOf(const std::string& file) {
  auto found = sounds.find(file);
  if (found != sounds.end()) return found->second;
  std::shared_ptr<const PcmSound> sound;
  std::string error;
  const std::filesystem::path relative(file);
  bool inside = !relative.is_absolute();
  // Judged after normalizing: "a/../b.wav" becomes "b.wav" and passes, while "../b.wav" keeps its
  // ".." and is refused.
  for (const auto& part : relative.lexically_normal())
    if (part == "..") inside = false;
  const LevelContext::Located located =
      LevelContext::Locate(folders, inside ? relative.lexically_normal().generic_string() : std::string());
  std::error_code ec;
  // The test on the name cannot see symbolic links, so both paths are resolved and compared as
  // well. Going part by part keeps a root "level" from matching a sibling folder "level2", which a
  // plain text prefix would.
  const auto root = std::filesystem::weakly_canonical(located.root, ec);
  const auto target = std::filesystem::weakly_canonical(located.file, ec);
  if (inside && !ec) {
    auto [end, unused] = std::mismatch(root.begin(), root.end(), target.begin(), target.end());
    inside = end == root.end();
  }
  if (!inside)
    error = file + ": the sound file lies outside the level folder";
  else
    sound = LoadWav(located.file, mixer.Rate(), error);
  if (!sound) Debug::LogError("Audio: " + error);
  sounds.emplace(file, sound);
  return sound;
}

void AudioOutput::Spatialize(glm::vec3 position, glm::vec3 listener, glm::vec3 right, float rolloff, float& left,
                             float& rightGain) {
  const glm::vec3 offset = position - listener;
  const float distance = glm::length(offset);
  // With a rolloff of 2 m the factor is 1 up to 2 m, 0.5 at 4 m and 0.25 at 8 m.
  const float attenuation = rolloff / std::max(distance, rolloff);
  // A sound exactly at the listener has no direction; it counts as centred, which also avoids
  // dividing by 0.
  const float side = distance > 0.0f ? std::clamp(glm::dot(offset / distance, right), -1.0f, 1.0f) : 0.0f;
  // Constant power: the summed power stays that of the centre whatever the side.
  const float angle = (side + 1.0f) * 0.25f * 3.14159265358979f;
  // Sides -1, 0 and 1 give angles of 0, 45 and 90 degrees. The factor sqrt(2) makes both gains 1
  // in the centre, so a sound straight ahead is as loud as a 2D one; fully right gives 0 and about
  // 1.41.
  left = std::cos(angle) * std::sqrt(2.0f) * attenuation;
  rightGain = std::sin(angle) * std::sqrt(2.0f) * attenuation;
}

void AudioOutput::FrameUpdate() {
  voices.clear();
  AudioSystem* audio = AudioSystem::Find();
  if (audio) {
    const Camera* camera = Camera::Main();
    const glm::vec3 listener = camera ? camera->transform().Position() : glm::vec3(0.0f);
    const glm::vec3 right = camera ? camera->transform().Right() : glm::vec3(1, 0, 0);
    // A voice is keyed by its play's serial: a sound stopped and played again, even in one frame
    // and in the same memory, is a new voice that starts from its onset.
    for (const auto& variation : audio->PlayingSounds()) {
      if (!variation || !variation->IsPlaying() || variation->IsWaiting()) continue;
      const std::string& file = variation->Clip().File();
      if (file.empty()) continue;
      auto sound = SoundOf(file);
      if (!sound) continue;
      MixerVoice& voice = voices.emplace_back();
      voice.id = variation->Serial();
      voice.sound = std::move(sound);
      voice.pitch = variation->Pitch();
      voice.loop = variation->Group().Loop();
      // Elapsed already includes this frame, so its delta is taken off to begin where the frame
      // began. Elapsed counts played seconds and start counts clip seconds, hence the pitch: at
      // pitch 2, 0.52 s elapsed with a delta of 0.02 starts 1.0 s into the clip. The maximum with
      // 0 covers a delay that ended within the frame. The mixer reads start just for a voice it
      // has no place for yet.
      voice.start = std::max(0.0, variation->Elapsed() - Time::DeltaTime()) * variation->Pitch();
      const float volume = variation->EffectiveVolume();
      if (variation->Is3D()) {
        Spatialize(variation->Position(), listener, right, variation->Group().RolloffDistance(), voice.gainLeft,
                   voice.gainRight);
        voice.gainLeft *= volume;
        voice.gainRight *= volume;
      } else {
        voice.gainLeft = voice.gainRight = volume;
      }
    }
    // Music: each playlist controller's song, and the one it crossfades from, keyed by the serial
    // of the song's start, so a song keeps its place while it plays and a restart is heard.
    for (const PlaylistController* controller : audio->PlaylistControllers()) {
      // A paused song is left out of the list. Once the mixer has taken a list without it, the
      // song comes back as a new voice at its current time.
      if (controller->IsPaused()) continue;
      struct Song {
        uint64_t serial;
        const AudioClip* clip;
        double time;
        float volume;
      };
      for (const Song& song : {Song{controller->CurrentSongSerial(), controller->CurrentSongClip(),
                                    controller->CurrentSongTime(), controller->CurrentSongVolume()},
                               Song{controller->OutgoingSongSerial(), controller->OutgoingSongClip(),
                                    controller->OutgoingSongTime(), controller->OutgoingSongVolume()}}) {
        if (!song.clip || song.clip->File().empty()) continue;
        auto sound = SoundOf(song.clip->File());
        if (!sound) continue;
        MixerVoice& voice = voices.emplace_back();
        voice.id = song.serial;
        voice.sound = std::move(sound);
        voice.loop = false;
        // As for sounds, but songs are set back by unscaled time.
        voice.start = std::max(0.0, song.time - Time::UnscaledDeltaTime());
        voice.gainLeft = voice.gainRight = song.volume;
      }
    }
    // The mixer matches old and new voices in one pass over both lists, which needs ascending ids.
    std::sort(voices.begin(), voices.end(), [](const MixerVoice& a, const MixerVoice& b) { return a.id < b.id; });
    // Silenced voices stay in the list at gain 0, so their places move on and they are heard at
    // the right point later.
    if (!AudioListener::Hearing())
      for (MixerVoice& voice : voices) voice.gainLeft = voice.gainRight = 0.0f;
  }
  // Copied before Submit, which empties the list it is given.
  if (capture) captureVoices = voices;
  // Also reached without an audio system: the empty list then ends whatever was playing.
  mixer.Submit(voices);
  if (!capture) return;
  captureMixer.Submit(captureVoices);
  // The fraction of a sample is carried over, so rounding does not add up. At 44100 Hz a frame of
  // 0.017 s owes 749.7 samples: 749 are rendered and 0.7 waits for the next frame.
  owedFrames += static_cast<double>(Time::UnscaledDeltaTime()) * mixer.Rate();
  const size_t frames = static_cast<size_t>(owedFrames);
  owedFrames -= static_cast<double>(frames);
  block.resize(frames * 2);
  captureMixer.Render(block.data(), frames);
  if (captureFile) captureFile->Append(block.data(), frames);
  else captured.samples.insert(captured.samples.end(), block.begin(), block.end());
}

bool AudioOutput::CaptureTo(const std::filesystem::path& file, std::string& error) {
  // A failed creation leaves no writer and turns capture off, even if it was on before.
  captureFile = WavFileWriter::Create(file, mixer.Rate(), error);
  capture = captureFile != nullptr;
  return capture;
}

bool AudioOutput::FinishCapture(std::string& error) {
  if (!captureFile) {
    error = "no capture file";
    return false;
  }
  const bool written = captureFile->Finish(error);
  // The writer is dropped and capture ends even when finishing failed; the result still tells of
  // the failure.
  captureFile.reset();
  capture = false;
  return written;
}

}  // namespace Engine
