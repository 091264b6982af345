#pragma once
// Level locations; a level may number further ones beyond these. 0 means no location.
#include <cstdint>

namespace Orvalis::Game::IA {

enum class Location : std::int32_t {
  None = 0,
  Initial = 1,
  SilentLocation = 2,
};

}  // namespace Orvalis::Game::IA
