/*
 * Builds clips in code and describes their fields for reflection; OnLoaded holds the duration
 * rule, and Create calls it itself once the fields are filled.
 */
#include "platform/video/VideoClip.h"

#include <cmath>

#include <fmt/format.h>

#include "platform/core/Debug.h"
#include "platform/reflection/TypeRegistry.h"

namespace Engine {

std::shared_ptr<VideoClip> VideoClip::Create(std::string name, double duration, std::filesystem::path location) {
  auto clip = std::make_shared<VideoClip>();
  ObjectAccess::SetSelf(*clip, clip);
  clip->SetName(std::move(name));
  clip->duration = duration;
  clip->file.location = std::move(location);
  clip->OnLoaded();
  return clip;
}

void VideoClip::Reflect(TypeBuilder<VideoClip>& t) {
  t.Field("duration", &VideoClip::duration).Field("file", &VideoClip::file);
}

// Zero passes; -1, NaN and infinity are all replaced by 0, so a player can compare against the
// duration without special cases.
void VideoClip::OnLoaded() {
  if (std::isfinite(duration) && duration >= 0.0) return;
  Debug::LogWarning(fmt::format("VideoClip '{}': 'duration' is not a non-negative number; using 0", Name()));
  duration = 0.0;
}

BRASK_REGISTER_ASSET(VideoClip);

}  // namespace Engine
