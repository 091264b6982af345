#pragma once
// A colour ramp over [0, 1]: colour keys and alpha keys, blended linearly between neighbouring
// keys and held beyond the first and the last. A new gradient is opaque white throughout. In
// level data: {"colorKeys": [{"color": [r, g, b], "time": t}...], "alphaKeys": [{"alpha": a, "time": t}...]}.
#include <vector>

#include "platform/core/Color.h"
#include "platform/reflection/TypeBuilder.h"

namespace Engine {

struct GradientColorKey {
  Color color = Color::White();
  float time = 0.0f;

  static void Reflect(TypeBuilder<GradientColorKey>& t) {
    t.Field("color", &GradientColorKey::color).Field("time", &GradientColorKey::time);
  }
};

struct GradientAlphaKey {
  float alpha = 1.0f;
  float time = 0.0f;

  static void Reflect(TypeBuilder<GradientAlphaKey>& t) {
    t.Field("alpha", &GradientAlphaKey::alpha).Field("time", &GradientAlphaKey::time);
  }
};

struct Gradient {
  std::vector<GradientColorKey> colorKeys{{Color::White(), 0.0f}, {Color::White(), 1.0f}};
  std::vector<GradientAlphaKey> alphaKeys{{1.0f, 0.0f}, {1.0f, 1.0f}};

  // `time` is clamped to [0, 1]; keys need not be in order. Without colour keys the colour is
  // white, without alpha keys the alpha is 1.
  Color Evaluate(float time) const;

  static void Reflect(TypeBuilder<Gradient>& t) {
    t.Field("colorKeys", &Gradient::colorKeys).Field("alphaKeys", &Gradient::alphaKeys);
  }
};

}  // namespace Engine
