/*
 * Holds the fog, ambient and sky values of the current RuntimeContext, fills them from a level
 * manifest and turns a distance into a fog factor. During static initialization a handler is
 * registered for the "render" section; when called, it resets the state and then applies the keys
 * one by one through the public setters. A key that cannot be read is passed over and the rest
 * still apply.
 */
#include "platform/render/lighting/RenderSettings.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/core/Debug.h"
#include "platform/core/RuntimeContext.h"
#include "platform/level/LevelContext.h"
#include "platform/level/LevelManifest.h"
#include "platform/reflection/FieldCodec.h"
#include "platform/reflection/ReadContext.h"
#include "platform/reflection/TypeRegistry.h"
#include "platform/render/mesh/Material.h"

namespace Engine {

BRASK_REGISTER_ENUM(FogMode, {{"Linear", FogMode::Linear},
                              {"Exponential", FogMode::Exponential},
                              {"ExponentialSquared", FogMode::ExponentialSquared}});

RenderSettings::State& RenderSettings::Values() { return RuntimeContext::Current().Get<State>(); }

void RenderSettings::Reset() { Values() = State{}; }

float RenderSettings::FogFactor(float distance) {
  const State& v = Values();
  if (!v.fog) return 1.0f;
  float f = 1.0f;
  switch (v.fogMode) {
    case Engine::FogMode::Linear: {
      const float span = v.fogEndDistance - v.fogStartDistance;
      // With start 0 and end 300, distance 75 gives 225 / 300 = 0.75. An end at or before the
      // start would divide by zero or flip the ramp, so the fog becomes a step at the end
      // distance.
      f = span > 0.0f ? (v.fogEndDistance - distance) / span : (distance < v.fogEndDistance ? 1.0f : 0.0f);
      break;
    }
    case Engine::FogMode::Exponential: f = std::exp(-v.fogDensity * distance); break;
    case Engine::FogMode::ExponentialSquared: {
      const float d = v.fogDensity * distance;
      // Density 0.01 at distance 100 gives d = 1 and a factor of about 0.37.
      f = std::exp(-d * d);
      break;
    }
  }
  // The linear ramp exceeds 1 before the start and falls below 0 past the end.
  return std::clamp(f, 0.0f, 1.0f);
}

namespace {

void ReadSection(const nlohmann::json& section, const std::string& label) {
  // Comes before the null check so that a null section does not keep the previous level's values;
  // it also drops the skybox, which no key here sets.
  RenderSettings::Reset();
  if (section.is_null()) return;
  if (!section.is_object()) {
    Debug::LogWarning(fmt::format("{}: 'render' must be an object; the defaults stay", label));
    return;
  }
  ReadContext context;
  context.file = label;
  for (auto it = section.begin(); it != section.end(); ++it) {
    const std::string& key = it.key();
    auto field = context.Field("render." + key);
    const nlohmann::json& value = *it;
    if (key == "fog") {
      bool v = false;
      if (FieldCodec<bool>::Read(value, v, context)) RenderSettings::SetFog(v);
    } else if (key == "fogMode") {
      FogMode v{};
      if (FieldCodec<FogMode>::Read(value, v, context)) RenderSettings::SetFogMode(v);
    } else if (key == "fogColor" || key == "ambientLight" || key == "skyColor") {
      Color v;
      if (!FieldCodec<Color>::Read(value, v, context)) continue;
      if (key == "fogColor") RenderSettings::SetFogColor(v);
      else if (key == "ambientLight") RenderSettings::SetAmbientLight(v);
      else RenderSettings::SetSkyColor(v);
    } else if (key == "fogDensity" || key == "fogStartDistance" || key == "fogEndDistance") {
      float v = 0.0f;
      if (!FieldCodec<float>::Read(value, v, context)) continue;
      // Rejected before the setter, which would turn a negative density into 0 and so remove
      // exponential fog instead of keeping the default.
      if (!std::isfinite(v) || (key == "fogDensity" && v < 0.0f)) {
        context.Warn(fmt::format("{} is unusable; the default stays", v));
        continue;
      }
      if (key == "fogDensity") RenderSettings::SetFogDensity(v);
      else if (key == "fogStartDistance") RenderSettings::SetFogStartDistance(v);
      else RenderSettings::SetFogEndDistance(v);
    } else {
      context.Warn("not a render setting; skipped");
    }
  }
}

[[maybe_unused]] const bool renderSectionRegistered = [] {
  LevelManifest::RegisterSection("render", [](const nlohmann::json& section, const LevelContext& level) {
    ReadSection(section, (level.Folder() / "level.json").generic_string());
  });
  return true;
}();

}  // namespace
}  // namespace Engine
