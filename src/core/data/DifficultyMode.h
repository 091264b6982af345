#pragma once
#include <cstdint>

namespace Orvalis::Data {

// Ghost is the training mode: enemies never see, hear or catch the player.
enum class DifficultyMode : std::int32_t { Ghost = 0, Easy = 1, Medium = 2, Hard = 3 };

}  // namespace Orvalis::Data
