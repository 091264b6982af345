/*
 * Works out the border a tile needs and turns requested bake settings into a corrected copy.
 * Single fields are repaired first, then the cell size is weighed against the agent radius, and
 * the tile side comes last because its upper limit depends on both. The settings it is called on
 * stay untouched, and each correction is logged under the owner's name.
 */
#include "platform/navigation/NavMeshBuildSettings.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "platform/core/Debug.h"

namespace Engine {

namespace {
void Replace(std::string_view owner, const char* field, const char* problem, float& value, float fallback) {
  Debug::LogWarning(fmt::format("{}: '{}' {}; using {}", owner, field, problem, fallback));
  value = fallback;
}
}  // namespace

int NavMeshBuildSettings::BorderCells() const {
  // The radius is rounded up to whole cells, plus three spare: 0.5 over 1/6 gives 3, so the border
  // is 6 cells.
  return static_cast<int>(std::ceil(agentRadius / cellSize)) + 3;
}

NavMeshBuildSettings NavMeshBuildSettings::Sanitized(std::string_view owner) const {
  const NavMeshBuildSettings defaults;
  NavMeshBuildSettings s = *this;
  auto positive = [&](const char* field, float& value, float fallback) {
    // The finite test is needed because NaN compares false with everything and would slip past the
    // range check.
    if (!std::isfinite(value) || value <= 0.0f) Replace(owner, field, "must be a positive number", value, fallback);
  };
  auto nonNegative = [&](const char* field, float& value, float fallback) {
    if (!std::isfinite(value) || value < 0.0f) Replace(owner, field, "must not be negative", value, fallback);
  };
  nonNegative("agentRadius", s.agentRadius, defaults.agentRadius);
  positive("agentHeight", s.agentHeight, defaults.agentHeight);
  nonNegative("agentMaxClimb", s.agentMaxClimb, defaults.agentMaxClimb);
  if (!std::isfinite(s.agentMaxSlope) || s.agentMaxSlope < 0.0f || s.agentMaxSlope >= 90.0f)
    Replace(owner, "agentMaxSlope", "must lie in [0, 90)", s.agentMaxSlope, defaults.agentMaxSlope);
  positive("cellSize", s.cellSize, defaults.cellSize);
  positive("cellHeight", s.cellHeight, defaults.cellHeight);
  // Too fine a grid for the agent would make every tile all border.
  if (s.agentRadius / s.cellSize > 60.0f) {
    const float coarser = s.agentRadius / 3.0f;
    Debug::LogWarning(fmt::format("{}: 'cellSize' {} is too fine for an agent radius of {}; using {}", owner,
                                  s.cellSize, s.agentRadius, coarser));
    s.cellSize = coarser;
  }
  // A tile-cache layer stores its side in a byte, border included.
  const int maxTile = 255 - 2 * s.BorderCells();
  // At the limit of 60 cells per radius the border is 63, so maxTile is still 129 and the clamp
  // keeps a valid range.
  if (s.tileSize < 8 || s.tileSize > maxTile) {
    const int clamped = std::clamp(s.tileSize, 8, maxTile);
    Debug::LogWarning(fmt::format("{}: 'tileSize' must lie in [8, {}]; using {}", owner, maxTile, clamped));
    s.tileSize = clamped;
  }
  return s;
}

}  // namespace Engine
