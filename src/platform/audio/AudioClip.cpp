/*
 * Settles how long a clip lasts, which needs its length but not its samples. OnLoaded makes the
 * authored length usable, and OnLoadedFrom replaces it with the WAV file's own when one is named
 * and readable. A clip from Create goes through OnLoaded alone, so it keeps the length passed in
 * even when it names a file.
 */
#include "platform/audio/AudioClip.h"

#include <cmath>

#include <fmt/format.h>

#include "platform/audio/output/PcmSound.h"
#include "platform/core/Debug.h"
#include "platform/level/LevelContext.h"
#include "platform/level/files/LevelDataError.h"
#include "platform/reflection/TypeRegistry.h"

namespace Engine {

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, float length, std::string file) {
  auto clip = std::make_shared<AudioClip>();
  ObjectAccess::SetSelf(*clip, clip);
  clip->SetName(std::move(name));
  clip->length = length;
  clip->file = std::move(file);
  clip->OnLoaded();
  return clip;
}

void AudioClip::Reflect(TypeBuilder<AudioClip>& t) { t.Field("length", &AudioClip::length).Field("file", &AudioClip::file); }

void AudioClip::OnLoaded() {
  // Infinity would pass the second test by itself, so isfinite is needed too.
  if (std::isfinite(length) && length >= 0.0f) return;
  Debug::LogWarning(fmt::format("AudioClip '{}': 'length' is not a non-negative number; using 0", Name()));
  length = 0.0f;
}

void AudioClip::OnLoadedFrom(const LevelContext& level) {
  if (file.empty()) return;
  std::string error;
  const std::string normalized = LevelContext::NormalizePath(file, error);
  // Only the length is read here; the samples are decoded when the clip first plays.
  double seconds = 0.0;
  bool read = false;
  if (!normalized.empty()) {
    const std::filesystem::path path = level.FileOf(normalized);
    if (!InsideFolder(path, level.RootOf(normalized))) error = file + ": the sound file lies outside the level folder";
    else read = ReadWavSeconds(path, seconds, error);
  }
  // Still false when the path does not normalize, when it leaves the level folder or when the file
  // cannot be read; length has not been touched by then.
  if (!read) {
    Debug::LogError(fmt::format("AudioClip '{}': {}; its authored length of {} s is kept", Name(), error, length));
    return;
  }
  length = static_cast<float>(seconds);
}

BRASK_REGISTER_ASSET(AudioClip);

}  // namespace Engine
