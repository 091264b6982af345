#pragma once
// The name analytics events carry as "GameMode" for a difficulty mode.
#include <string>

#include "core/data/DifficultyMode.h"

namespace Orvalis::Game {

inline std::string GameModeName(Data::DifficultyMode mode) {
  switch (mode) {
    case Data::DifficultyMode::Ghost: return "Ghost";
    case Data::DifficultyMode::Easy: return "Easy";
    case Data::DifficultyMode::Medium: return "Medium";
    case Data::DifficultyMode::Hard: return "Hard";
  }
  return std::to_string(static_cast<int>(mode));
}

}  // namespace Orvalis::Game
