#include "platform/audio/AudioClip.h"

#include <cmath>

#include <fmt/format.h>

#include "platform/core/Debug.h"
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
  if (std::isfinite(length) && length >= 0.0f) return;
  Debug::LogWarning(fmt::format("AudioClip '{}': 'length' is not a non-negative number; using 0", Name()));
  length = 0.0f;
}

BRASK_REGISTER_ASSET(AudioClip);

}  // namespace Engine
