#pragma once
// Easing functions of the tweens: the classic set (Penner's equations in their standard forms) over a normalised time t in [0, 1]. Every ease maps 0 to 0 and 1 to 1; Back and
// Elastic overshoot in between. Tweeners default to OutQuad, sequences to Linear.
#include <optional>
#include <string_view>

namespace Engine {

enum class Ease {
  Unset,  // the tween's default
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InElastic, OutElastic, InOutElastic,
  InBack, OutBack, InOutBack,
  InBounce, OutBounce, InOutBounce,
};

// How a tween with more than one loop plays the next one: from the start again, backwards, or on
// from where the previous ended by the same change.
enum class LoopType { Restart, Yoyo, Incremental };

inline constexpr Ease kDefaultEase = Ease::OutQuad;
inline constexpr float kDefaultOvershoot = 1.70158f;

// `overshootOrAmplitude` is the overshoot of Back and the amplitude of Elastic (below 1 it counts
// as 1); `period` is Elastic's period as a fraction of the duration, 0 for its default (0.3, or
// 0.45 for InOutElastic). Unset evaluates as the default ease.
float EvaluateEase(Ease ease, float t, float overshootOrAmplitude = kDefaultOvershoot, float period = 0.0f);

// The enumerator's name ("InOutSine"), as level data writes it.
std::string_view EaseName(Ease ease);
std::optional<Ease> ParseEase(std::string_view name);

}  // namespace Engine
