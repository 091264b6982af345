/*
 * Evaluates a curve through keys held in ascending time order, with at most one key per time.
 * AddKey keeps that order and the constructor and factories go through it, so Evaluate can find
 * the surrounding pair by binary search. The codec at the end reads keys from level data, rebuilds
 * the curve through the same constructor and writes it back in a form it can read.
 */
#include "platform/core/math/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/reflection/FieldCodec.h"
#include "platform/reflection/ReadContext.h"

namespace Engine {

// Adding one by one sorts an unordered list; of two keys with the same time, the later in the list
// wins.
AnimationCurve::AnimationCurve(std::vector<Keyframe> list) {
  keys.reserve(list.size());
  for (const Keyframe& k : list) AddKey(k);
}

// Both inner tangents equal the slope, which makes the cubic a straight line: from (0, 0) to (2,
// 1) each is 0.5. Equal times would divide by zero, so they give a single key.
AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  if (t0 == t1) return AnimationCurve({Keyframe(t0, v0)});
  const float slope = (v1 - v0) / (t1 - t0);
  return AnimationCurve({Keyframe(t0, v0, 0.0f, slope), Keyframe(t1, v1, slope, 0.0f)});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
  if (t0 == t1) return AnimationCurve({Keyframe(t0, v0)});
  return AnimationCurve({Keyframe(t0, v0), Keyframe(t1, v1)});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
  return AnimationCurve({Keyframe(t0, value), Keyframe(t1, value)});
}

// Finds the first key not earlier than the new one, replaces it if the times are exactly equal and
// otherwise inserts before it. Answers the key's index, which a later insertion may shift.
int AnimationCurve::AddKey(Keyframe key) {
  auto at = std::lower_bound(keys.begin(), keys.end(), key.time,
                             [](const Keyframe& k, float t) { return k.time < t; });
  if (at != keys.end() && at->time == key.time) {
    *at = key;
  } else {
    at = keys.insert(at, key);
  }
  return static_cast<int>(at - keys.begin());
}

float AnimationCurve::Evaluate(float time) const {
  if (keys.empty()) return 0.0f;
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  // The checks above leave a time strictly between the first and last key, so there is a key on
  // both sides.
  auto right = std::upper_bound(keys.begin(), keys.end(), time,
                                [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& k1 = *right;
  const Keyframe& k0 = *(right - 1);
  // An infinite tangent on either side makes a step: the left value holds until the next key's
  // time.
  if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) return k0.value;
  const float dt = k1.time - k0.time;
  const float s = (time - k0.time) / dt;
  const float s2 = s * s;
  const float s3 = s2 * s;
  const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
  const float h10 = s3 - 2.0f * s2 + s;
  const float h01 = -2.0f * s3 + 3.0f * s2;
  const float h11 = s3 - s2;
  // Cubic Hermite blend. Tangents are value per unit of time, hence the factor dt, as s runs from
  // 0 to 1. With keys (0, 0) and (2, 10) and flat tangents, time 0.5 gives s = 0.25, h01 = 0.15625
  // and a value of 1.5625.
  return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

// ---------------------------------------------------------------------------------------------
// Level data

namespace {

// JSON has no literal for infinity, so it arrives as text; a plain number must be finite.
bool ReadNumber(const nlohmann::json& json, float& out) {
  if (json.is_number()) {
    out = json.get<float>();
    return std::isfinite(out);
  }
  if (json.is_string()) {
    const auto& text = json.get_ref<const std::string&>();
    if (text == "Infinity") out = std::numeric_limits<float>::infinity();
    else if (text == "-Infinity") out = -std::numeric_limits<float>::infinity();
    else return false;
    return true;
  }
  return false;
}

bool ReadKey(const nlohmann::json& json, Keyframe& key) {
  float* parts[4] = {&key.time, &key.value, &key.inTangent, &key.outTangent};
  if (json.is_array()) {
    if (json.size() != 2 && json.size() != 4) return false;
    for (size_t i = 0; i < json.size(); ++i)
      if (!ReadNumber(json[i], *parts[i])) return false;
  } else if (json.is_object()) {
    const char* names[4] = {"time", "value", "inTangent", "outTangent"};
    for (size_t i = 0; i < 4; ++i) {
      auto it = json.find(names[i]);
      if (it == json.end()) {
        // Time and value are required; a missing tangent keeps the Keyframe's default.
        if (i < 2) return false;
        continue;
      }
      if (!ReadNumber(*it, *parts[i])) return false;
    }
  } else {
    return false;
  }
  // ReadNumber lets infinities through for the tangents' sake, so time and value are checked here.
  return std::isfinite(key.time) && std::isfinite(key.value);
}

nlohmann::json WriteNumber(float value) {
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  return value;
}

}  // namespace

// Accepts a bare list or an object holding it under "keys". The curve is assigned only after every
// key has parsed, so a failure leaves `value` untouched.
bool FieldCodec<AnimationCurve, void>::Read(const nlohmann::json& json, AnimationCurve& value, ReadContext& context) {
  const nlohmann::json* list = &json;
  if (json.is_object()) {
    auto it = json.find("keys");
    if (it != json.end()) list = &*it;
  }
  if (!list->is_array()) {
    context.Warn("expected a curve: a list of keys [time, value(, inTangent, outTangent)]");
    return false;
  }
  std::vector<Keyframe> keys;
  keys.reserve(list->size());
  for (size_t i = 0; i < list->size(); ++i) {
    Keyframe key;
    if (!ReadKey((*list)[i], key)) {
      context.Warn(fmt::format("curve key {} is not [time, value] or [time, value, inTangent, outTangent]", i));
      return false;
    }
    keys.push_back(key);
  }
  value = AnimationCurve(std::move(keys));
  return true;
}

nlohmann::json FieldCodec<AnimationCurve, void>::Write(const AnimationCurve& value, WriteContext&) {
  nlohmann::json keys = nlohmann::json::array();
  for (const Keyframe& k : value.Keys())
    keys.push_back({k.time, k.value, WriteNumber(k.inTangent), WriteNumber(k.outTangent)});
  return keys;
}

}  // namespace Engine
