/*
 * Reads a reverb zone's two distances and its preset from level data and makes sure in Awake that
 * the distances form a valid range.
 */
#include "platform/audio/AudioReverbZone.h"

#include <fmt/format.h>

#include "platform/core/Debug.h"
#include "platform/reflection/TypeRegistry.h"

namespace Engine {

void AudioReverbZone::Reflect(TypeBuilder<AudioReverbZone>& t) {
  t.Field("minDistance", &AudioReverbZone::minDistance)
      .Field("maxDistance", &AudioReverbZone::maxDistance)
      .Field("reverbPreset", &AudioReverbZone::reverbPreset);
}

void AudioReverbZone::Awake() {
  // Equal distances pass, which leaves no fading band. The test is written for the good case so
  // that a NaN in either distance, which fails its comparison, falls through to the defaults too.
  if (minDistance >= 0.0f && minDistance <= maxDistance) return;
  Debug::LogWarning(fmt::format("{}: AudioReverbZone 'minDistance' must lie between 0 and 'maxDistance'; using 10 and 15",
                                Name()));
  // Both are replaced together, even when one was usable, because a single default might not fit
  // the other value: with -1 and 5, a default minimum of 10 beside the kept 5 would still be out
  // of order.
  minDistance = 10.0f;
  maxDistance = 15.0f;
}

BRASK_REGISTER_COMPONENT(AudioReverbZone);
// Level data names a preset by these strings, so a new enumerator needs an entry here before a
// level can name it.
BRASK_REGISTER_ENUM(AudioReverbPreset,
                    {{"Off", AudioReverbPreset::Off}, {"Generic", AudioReverbPreset::Generic},
                     {"PaddedCell", AudioReverbPreset::PaddedCell}, {"Room", AudioReverbPreset::Room},
                     {"Bathroom", AudioReverbPreset::Bathroom}, {"Livingroom", AudioReverbPreset::Livingroom},
                     {"Stoneroom", AudioReverbPreset::Stoneroom}, {"Auditorium", AudioReverbPreset::Auditorium},
                     {"Concerthall", AudioReverbPreset::Concerthall}, {"Cave", AudioReverbPreset::Cave},
                     {"Arena", AudioReverbPreset::Arena}, {"Hangar", AudioReverbPreset::Hangar},
                     {"CarpetedHallway", AudioReverbPreset::CarpetedHallway}, {"Hallway", AudioReverbPreset::Hallway},
                     {"StoneCorridor", AudioReverbPreset::StoneCorridor}, {"Alley", AudioReverbPreset::Alley},
                     {"Forest", AudioReverbPreset::Forest}, {"City", AudioReverbPreset::City},
                     {"Mountains", AudioReverbPreset::Mountains}, {"Quarry", AudioReverbPreset::Quarry},
                     {"Plain", AudioReverbPreset::Plain}, {"ParkingLot", AudioReverbPreset::ParkingLot},
                     {"SewerPipe", AudioReverbPreset::SewerPipe}, {"Underwater", AudioReverbPreset::Underwater},
                     {"Drugged", AudioReverbPreset::Drugged}, {"Dizzy", AudioReverbPreset::Dizzy},
                     {"Psychotic", AudioReverbPreset::Psychotic}, {"User", AudioReverbPreset::User}});

}  // namespace Engine
