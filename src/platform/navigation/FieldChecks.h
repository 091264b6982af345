#pragma once
// Checks of authored numbers shared by the navigation components: an unusable value is reported
// with the object and the field, and the caller keeps its fallback.
#include <cmath>
#include <string_view>

#include <fmt/format.h>

#include "platform/core/Debug.h"

namespace Engine::NavChecks {

enum class Rule { Finite, NonNegative, Positive };

inline bool Passes(float value, Rule rule) {
  if (!std::isfinite(value)) return false;
  if (rule == Rule::NonNegative) return value >= 0.0f;
  if (rule == Rule::Positive) return value > 0.0f;
  return true;
}

inline const char* Describe(Rule rule) {
  switch (rule) {
    case Rule::NonNegative: return "must not be negative";
    case Rule::Positive: return "must be a positive number";
    default: return "must be a finite number";
  }
}

// `value` when it passes, else `fallback` (reported as "using").
inline float Checked(std::string_view owner, const char* field, float value, Rule rule, float fallback) {
  if (Passes(value, rule)) return value;
  Debug::LogWarning(fmt::format("{}: '{}' is {} but {}; using {}", owner, field, value, Describe(rule), fallback));
  return fallback;
}

// For setters: true when `value` may replace `current`, else reported as "keeping".
inline bool Accept(std::string_view owner, const char* field, float value, Rule rule, float current) {
  if (Passes(value, rule)) return true;
  Debug::LogWarning(fmt::format("{}: '{}' is {} but {}; keeping {}", owner, field, value, Describe(rule), current));
  return false;
}

}  // namespace Engine::NavChecks
