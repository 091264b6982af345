/*
 * Turns authored group settings into ones the rest of the class can rely on, then picks takes by
 * weight. The constructor repairs bad numbers, drops takes without a clip and sums the weights,
 * and PickVariation draws against that sum. The live volume is kept in a ramp, apart from the
 * configured one, and moves when Advance is called.
 */
#include "platform/audio/SoundGroup.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "platform/core/Debug.h"
#include "platform/core/math/Random.h"
#include "platform/reflection/TypeBuilder.h"

namespace Engine {

void SoundVariationSettings::Reflect(TypeBuilder<SoundVariationSettings>& t) {
  t.Field("clip", &SoundVariationSettings::clip)
      .Field("volume", &SoundVariationSettings::volume)
      .Field("pitch", &SoundVariationSettings::pitch)
      .Field("delay", &SoundVariationSettings::delay)
      .Field("weight", &SoundVariationSettings::weight);
}

void SoundGroupSettings::Reflect(TypeBuilder<SoundGroupSettings>& t) {
  t.Field("name", &SoundGroupSettings::name)
      .Field("bus", &SoundGroupSettings::bus)
      .Field("volume", &SoundGroupSettings::volume)
      .Field("loop", &SoundGroupSettings::loop)
      .Field("rolloffDistance", &SoundGroupSettings::rolloffDistance)
      .Field("variations", &SoundGroupSettings::variations);
}

namespace {
// The finite check also rejects NaN and infinity, which would spoil the weight sum.
bool Usable(float v, bool positive) { return std::isfinite(v) && (positive ? v > 0.0f : v >= 0.0f); }

void Check(float& value, bool positive, float fallback, std::string_view label, std::string_view field) {
  if (Usable(value, positive)) return;
  Debug::LogWarning(fmt::format("{}: '{}' must be {}; using {}", label, field, positive ? "positive" : "0 or more",
                                fallback));
  value = fallback;
}
}  // namespace

SoundGroup::SoundGroup(SoundGroupSettings s, std::string_view label) : settings(std::move(s)) {
  const std::string where = fmt::format("{}: sound group '{}'", label, settings.name);
  Check(settings.volume, false, 1.0f, where, "volume");
  Check(settings.rolloffDistance, true, 1.0f, where, "rolloffDistance");
  std::vector<SoundVariationSettings> kept;
  for (size_t i = 0; i < settings.variations.size(); ++i) {
    SoundVariationSettings& v = settings.variations[i];
    // Numbers the take by its authored position, which can differ from its index once earlier ones
    // are dropped.
    const std::string at = fmt::format("{} variation {}", where, i);
    if (!v.clip) {
      Debug::LogWarning(fmt::format("{}: has no clip; skipped", at));
      continue;
    }
    Check(v.volume, false, 1.0f, at, "volume");
    Check(v.pitch, true, 1.0f, at, "pitch");
    Check(v.delay, false, 0.0f, at, "delay");
    Check(v.weight, false, 1.0f, at, "weight");
    // Added only after the weight is checked and the clip found, so the total matches the kept
    // takes.
    totalWeight += v.weight;
    kept.push_back(std::move(v));
  }
  settings.variations = std::move(kept);
  // With a total of 0 no take could be reached by weight, so each gets 1 and the total becomes
  // their count.
  if (!settings.variations.empty() && totalWeight <= 0.0f) {
    Debug::LogWarning(fmt::format("{}: every weight is 0; the variations are picked evenly", where));
    for (auto& v : settings.variations) v.weight = 1.0f;
    totalWeight = static_cast<float>(settings.variations.size());
  }
  // Built after the check above, so the ramp starts from the repaired volume.
  ramp = VolumeRamp(settings.volume);
}

void SoundGroup::SetVolume(float value) { ramp.Set(value); }

void SoundGroup::FadeToVolume(float target, float seconds) { ramp.FadeTo(target, seconds); }

int SoundGroup::PickVariation() const {
  const auto& vs = settings.variations;
  if (vs.empty()) return -1;
  // A single take is returned without drawing, so it does not advance the random sequence.
  if (vs.size() == 1) return 0;
  // Walks the running sum until it passes r. With weights 1, 0 and 3 the total is 4: r = 0.5 picks
  // take 0, and r = 2.5 passes sum 1, skips take 1 and picks take 2 at sum 4.
  const float r = Random::Range(0.0f, totalWeight);
  float sum = 0.0f;
  int lastWeighted = 0;
  for (size_t i = 0; i < vs.size(); ++i) {
    // Skipping here also keeps a zero-weight take from becoming the fallback returned at the end.
    if (vs[i].weight <= 0.0f) continue;
    sum += vs[i].weight;
    lastWeighted = static_cast<int>(i);
    if (r < sum) return lastWeighted;
  }
  return lastWeighted;  // r == total
}

void SoundGroup::Advance(float delta) { ramp.Advance(delta); }

}  // namespace Engine
