/*
 * Evaluates a colour ramp by sampling colour keys and alpha keys separately with one template,
 * then joining the results. The alpha inside a colour key is not used.
 */
#include "platform/render/effects/Gradient.h"

#include <algorithm>

#include <glm/glm.hpp>

namespace Engine {
namespace {

// The value at `time` of keys given as (time, value) pairs.
template <class Key, class Value, class TimeOf, class ValueOf>
Value Sample(const std::vector<Key>& keys, float time, Value fallback, TimeOf timeOf, ValueOf valueOf) {
  if (keys.empty()) return fallback;
  std::vector<const Key*> sorted;
  sorted.reserve(keys.size());
  for (const Key& key : keys) sorted.push_back(&key);
  // Sorts pointers, leaving the keys as authored. Stability keeps keys of equal time in their
  // given order, which makes a hard step: at that exact time the first applies, just after it the
  // blend starts from the last.
  std::stable_sort(sorted.begin(), sorted.end(), [&](const Key* a, const Key* b) { return timeOf(*a) < timeOf(*b); });
  if (time <= timeOf(*sorted.front())) return valueOf(*sorted.front());
  for (size_t i = 1; i < sorted.size(); ++i) {
    const float t1 = timeOf(*sorted[i]);
    if (time > t1) continue;
    const float t0 = timeOf(*sorted[i - 1]);
    // Between keys at 0.2 and 0.6, time 0.3 gives a factor of 0.25.
    const float f = t1 > t0 ? (time - t0) / (t1 - t0) : 1.0f;
    return glm::mix(valueOf(*sorted[i - 1]), valueOf(*sorted[i]), f);
  }
  return valueOf(*sorted.back());
}

}  // namespace

Color Gradient::Evaluate(float time) const {
  time = std::clamp(time, 0.0f, 1.0f);
  const glm::vec3 rgb = Sample(
      colorKeys, time, glm::vec3(1.0f), [](const GradientColorKey& k) { return k.time; },
      [](const GradientColorKey& k) { return glm::vec3(k.color.r, k.color.g, k.color.b); });
  const float alpha = Sample(
      alphaKeys, time, 1.0f, [](const GradientAlphaKey& k) { return k.time; },
      [](const GradientAlphaKey& k) { return k.alpha; });
  return Color(rgb.r, rgb.g, rgb.b, alpha);
}

}  // namespace Engine
