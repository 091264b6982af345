/*
 * Maps progress t, running from 0 to 1, to an eased fraction that starts at 0 and ends at 1, and
 * converts eases to and from their names. EvaluateEase picks the formula; `a` and `period` shape
 * the elastic and back families, and the rest ignore them. The InOut forms join two half-size
 * curves at t = 0.5. The elastic and back curves leave the 0 to 1 range on their way.
 */
#include "platform/tween/Ease.h"

#include "platform/reflection/TypeRegistry.h"

#include <array>
#include <cmath>
#include <utility>

namespace Engine {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kHalfPi = kPi * 0.5f;
constexpr float kTwoPi = kPi * 2.0f;

// Four arcs of one parabola, each shifted to the middle of its span. As 7.5625 is 2.75 squared,
// each arc meets the next at 1: at t = 2/2.75 the second gives 0.5 * 0.5 + 0.75 = 1, and the third
// 0.25 * 0.25 + 0.9375 = 1. Changing one constant breaks the joins.
float OutBounce(float t) {
  if (t < 1.0f / 2.75f) return 7.5625f * t * t;
  if (t < 2.0f / 2.75f) {
    t -= 1.5f / 2.75f;
    return 7.5625f * t * t + 0.75f;
  }
  if (t < 2.5f / 2.75f) {
    t -= 2.25f / 2.75f;
    return 7.5625f * t * t + 0.9375f;
  }
  t -= 2.625f / 2.75f;
  return 7.5625f * t * t + 0.984375f;
}
// The Out curve turned around in both time and value.
float InBounce(float t) { return 1.0f - OutBounce(1.0f - t); }

// The phase shift of an elastic ease; an amplitude below 1 is raised to 1.
float ElasticShift(float& amplitude, float period) {
  // Writes the raised amplitude back to the caller, whose formula must use the same one. It also
  // keeps 1 / amplitude within the range of asin.
  if (amplitude < 1.0f) {
    amplitude = 1.0f;
    return period / 4.0f;
  }
  // Chosen so that amplitude * sin(shift * 2 pi / period) is 1, which makes the curves reach their
  // end values. At amplitude 1 this is also period / 4.
  return period / kTwoPi * std::asin(1.0f / amplitude);
}

// EaseName and ParseEase search this table, while level data uses the enum registration below; a
// new ease belongs in both, and the array size must grow with it.
constexpr std::array<std::pair<Ease, std::string_view>, 32> kNames{{
    {Ease::Unset, "Unset"},         {Ease::Linear, "Linear"},
    {Ease::InSine, "InSine"},       {Ease::OutSine, "OutSine"},         {Ease::InOutSine, "InOutSine"},
    {Ease::InQuad, "InQuad"},       {Ease::OutQuad, "OutQuad"},         {Ease::InOutQuad, "InOutQuad"},
    {Ease::InCubic, "InCubic"},     {Ease::OutCubic, "OutCubic"},       {Ease::InOutCubic, "InOutCubic"},
    {Ease::InQuart, "InQuart"},     {Ease::OutQuart, "OutQuart"},       {Ease::InOutQuart, "InOutQuart"},
    {Ease::InQuint, "InQuint"},     {Ease::OutQuint, "OutQuint"},       {Ease::InOutQuint, "InOutQuint"},
    {Ease::InExpo, "InExpo"},       {Ease::OutExpo, "OutExpo"},         {Ease::InOutExpo, "InOutExpo"},
    {Ease::InCirc, "InCirc"},       {Ease::OutCirc, "OutCirc"},         {Ease::InOutCirc, "InOutCirc"},
    {Ease::InElastic, "InElastic"}, {Ease::OutElastic, "OutElastic"},   {Ease::InOutElastic, "InOutElastic"},
    {Ease::InBack, "InBack"},       {Ease::OutBack, "OutBack"},         {Ease::InOutBack, "InOutBack"},
    {Ease::InBounce, "InBounce"},   {Ease::OutBounce, "OutBounce"},     {Ease::InOutBounce, "InOutBounce"},
}};

}  // namespace

// Level data names eases and loop types by their enumerator names.
BRASK_REGISTER_ENUM(Ease,
                    {{"Unset", Ease::Unset},         {"Linear", Ease::Linear},
                     {"InSine", Ease::InSine},       {"OutSine", Ease::OutSine},       {"InOutSine", Ease::InOutSine},
                     {"InQuad", Ease::InQuad},       {"OutQuad", Ease::OutQuad},       {"InOutQuad", Ease::InOutQuad},
                     {"InCubic", Ease::InCubic},     {"OutCubic", Ease::OutCubic},     {"InOutCubic", Ease::InOutCubic},
                     {"InQuart", Ease::InQuart},     {"OutQuart", Ease::OutQuart},     {"InOutQuart", Ease::InOutQuart},
                     {"InQuint", Ease::InQuint},     {"OutQuint", Ease::OutQuint},     {"InOutQuint", Ease::InOutQuint},
                     {"InExpo", Ease::InExpo},       {"OutExpo", Ease::OutExpo},       {"InOutExpo", Ease::InOutExpo},
                     {"InCirc", Ease::InCirc},       {"OutCirc", Ease::OutCirc},       {"InOutCirc", Ease::InOutCirc},
                     {"InElastic", Ease::InElastic}, {"OutElastic", Ease::OutElastic}, {"InOutElastic", Ease::InOutElastic},
                     {"InBack", Ease::InBack},       {"OutBack", Ease::OutBack},       {"InOutBack", Ease::InOutBack},
                     {"InBounce", Ease::InBounce},   {"OutBounce", Ease::OutBounce},   {"InOutBounce", Ease::InOutBounce}});
BRASK_REGISTER_ENUM(LoopType, {{"Restart", LoopType::Restart}, {"Yoyo", LoopType::Yoyo}, {"Incremental", LoopType::Incremental}});

float EvaluateEase(Ease ease, float t, float a, float period) {
  switch (ease) {
    case Ease::Unset:
      // kDefaultEase must not be Unset itself, or this call would recurse without end.
      return EvaluateEase(kDefaultEase, t, a, period);
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1.0f - std::cos(t * kHalfPi);
    case Ease::OutSine:
      return std::sin(t * kHalfPi);
    case Ease::InOutSine:
      return -0.5f * (std::cos(kPi * t) - 1.0f);
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return -t * (t - 2.0f);
    case Ease::InOutQuad:
      // Doubling t gives each half its own unit range. At t = 0.75 it becomes 1.5, then 0.5 after
      // the shift, and the result is 0.875.
      t *= 2.0f;
      if (t < 1.0f) return 0.5f * t * t;
      t -= 1.0f;
      return -0.5f * (t * (t - 2.0f) - 1.0f);
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic:
      // Shifts t to run from -1 to 0, so the power curve is used from its far side and slows
      // towards 1.
      t -= 1.0f;
      return t * t * t + 1.0f;
    case Ease::InOutCubic:
      t *= 2.0f;
      if (t < 1.0f) return 0.5f * t * t * t;
      // Here t runs from -1 to 0 over the second half: t = 0.75 gives -0.5, and 0.5 * (-0.125 + 2)
      // = 0.9375.
      t -= 2.0f;
      return 0.5f * (t * t * t + 2.0f);
    case Ease::InQuart:
      return t * t * t * t;
    case Ease::OutQuart:
      t -= 1.0f;
      // An even power loses the sign of t, so the result is negated here, unlike in the cubic and
      // quintic forms.
      return -(t * t * t * t - 1.0f);
    case Ease::InOutQuart:
      t *= 2.0f;
      if (t < 1.0f) return 0.5f * t * t * t * t;
      t -= 2.0f;
      return -0.5f * (t * t * t * t - 2.0f);
    case Ease::InQuint:
      return t * t * t * t * t;
    case Ease::OutQuint:
      t -= 1.0f;
      return t * t * t * t * t + 1.0f;
    case Ease::InOutQuint:
      t *= 2.0f;
      if (t < 1.0f) return 0.5f * t * t * t * t * t;
      t -= 2.0f;
      return 0.5f * (t * t * t * t * t + 2.0f);
    case Ease::InExpo:
      // The power alone gives 2^-10, about 0.001, at t = 0; the test makes the start exactly 0.
      // OutExpo does the same for its end.
      return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f));
    case Ease::OutExpo:
      return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
    case Ease::InOutExpo:
      if (t <= 0.0f) return 0.0f;
      if (t >= 1.0f) return 1.0f;
      t *= 2.0f;
      if (t < 1.0f) return 0.5f * std::pow(2.0f, 10.0f * (t - 1.0f));
      return 0.5f * (2.0f - std::pow(2.0f, -10.0f * (t - 1.0f)));
    case Ease::InCirc:
      // Needs t within [-1, 1]; beyond that the root is of a negative number and the result is
      // NaN.
      return -(std::sqrt(1.0f - t * t) - 1.0f);
    case Ease::OutCirc:
      t -= 1.0f;
      return std::sqrt(1.0f - t * t);
    case Ease::InOutCirc:
      t *= 2.0f;
      if (t < 1.0f) return -0.5f * (std::sqrt(1.0f - t * t) - 1.0f);
      t -= 2.0f;
      return 0.5f * (std::sqrt(1.0f - t * t) + 1.0f);
    case Ease::InElastic: {
      if (t <= 0.0f) return 0.0f;
      if (t >= 1.0f) return 1.0f;
      // A period of 0 selects the default, which is longer for InOutElastic (0.45).
      const float p = period == 0.0f ? 0.3f : period;
      const float s = ElasticShift(a, p);
      t -= 1.0f;
      return -(a * std::pow(2.0f, 10.0f * t) * std::sin((t - s) * kTwoPi / p));
    }
    case Ease::OutElastic: {
      if (t <= 0.0f) return 0.0f;
      if (t >= 1.0f) return 1.0f;
      const float p = period == 0.0f ? 0.3f : period;
      const float s = ElasticShift(a, p);
      return a * std::pow(2.0f, -10.0f * t) * std::sin((t - s) * kTwoPi / p) + 1.0f;
    }
    case Ease::InOutElastic: {
      if (t <= 0.0f) return 0.0f;
      if (t >= 1.0f) return 1.0f;
      const float p = period == 0.0f ? 0.45f : period;
      const float s = ElasticShift(a, p);
      // Maps t to -1 to 1, with the growing half below 0 and the decaying half above it. Both give
      // 0.5 at 0.
      t = t * 2.0f - 1.0f;
      if (t < 0.0f) return -0.5f * (a * std::pow(2.0f, 10.0f * t) * std::sin((t - s) * kTwoPi / p));
      return a * std::pow(2.0f, -10.0f * t) * std::sin((t - s) * kTwoPi / p) * 0.5f + 1.0f;
    }
    case Ease::InBack:
      // Dips below 0 while t < a / (a + 1): with a = 1, t = 0.25 gives -0.03125. An `a` of 0
      // leaves a plain cubic.
      return t * t * ((a + 1.0f) * t - a);
    case Ease::OutBack:
      t -= 1.0f;
      return t * t * ((a + 1.0f) * t + a) + 1.0f;
    case Ease::InOutBack: {
      // Both halves must use the same scaled overshoot; they then meet at 0.5 whatever its value.
      const float s = a * 1.525f;
      t *= 2.0f;
      if (t < 1.0f) return 0.5f * (t * t * ((s + 1.0f) * t - s));
      t -= 2.0f;
      return 0.5f * (t * t * ((s + 1.0f) * t + s) + 2.0f);
    }
    case Ease::InBounce:
      return InBounce(t);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InOutBounce:
      return t < 0.5f ? InBounce(t * 2.0f) * 0.5f : OutBounce(t * 2.0f - 1.0f) * 0.5f + 0.5f;
  }
  // A value with no case above is treated as linear.
  return t;
}

// A value not in the table reads as "Unset". The view points at a string literal, so it stays
// valid.
std::string_view EaseName(Ease ease) {
  for (const auto& [value, name] : kNames)
    if (value == ease) return name;
  return "Unset";
}

// The match is exact, including case. An unknown name gives nullopt, which differs from the name
// "Unset", a valid entry.
std::optional<Ease> ParseEase(std::string_view name) {
  for (const auto& [value, text] : kNames)
    if (text == name) return value;
  return std::nullopt;
}

}  // namespace Engine
