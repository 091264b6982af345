#pragma once
// A curve of keyframes (time, value, in and out tangents) evaluated with cubic Hermite segments:
// before the first key it holds the first value,
// after the last the last value. An infinite tangent makes the segment a step (it holds the left
// key's value). An empty curve evaluates to 0. Tweens use one as a custom ease over its time span.
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace Engine {

struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
  float inTangent = 0.0f;
  float outTangent = 0.0f;

  constexpr Keyframe() = default;
  constexpr Keyframe(float time, float value, float inTangent = 0.0f, float outTangent = 0.0f)
      : time(time), value(value), inTangent(inTangent), outTangent(outTangent) {}
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  // Keys are sorted by time; of two keys at the same time the later one is kept.
  explicit AnimationCurve(std::vector<Keyframe> keys);

  // A straight line through the two points (tangents = its slope).
  static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
  // An S-curve with flat tangents at both ends.
  static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
  static AnimationCurve Constant(float timeStart, float timeEnd, float value);

  float Evaluate(float time) const;

  // Inserts in time order; replaces a key at the same time. Answers its index.
  int AddKey(Keyframe key);
  const std::vector<Keyframe>& Keys() const { return keys; }
  int Length() const { return static_cast<int>(keys.size()); }
  // Time of the first and last key (0 when empty).
  float StartTime() const { return keys.empty() ? 0.0f : keys.front().time; }
  float EndTime() const { return keys.empty() ? 0.0f : keys.back().time; }

 private:
  std::vector<Keyframe> keys;
};

class ReadContext;
class WriteContext;
template <class T, class Enable>
struct FieldCodec;

// In level data a curve is its list of keys, each [time, value], [time, value, inTangent,
// outTangent] or {"time", "value", "inTangent", "outTangent"}, optionally as {"keys": [...]};
// an infinite tangent is written "Infinity" or "-Infinity". A bad key is reported and the whole
// curve keeps its default.
template <>
struct FieldCodec<AnimationCurve, void> {
  static bool Read(const nlohmann::json& json, AnimationCurve& value, ReadContext& context);
  static nlohmann::json Write(const AnimationCurve& value, WriteContext& context);
};

}  // namespace Engine
