#pragma once
// A terminal whose order can be set in code: a list of the right length becomes its order, any
// other list is ignored.
#include <cstdint>
#include <vector>

namespace Orvalis::Game::Puzzles {

class IPassword {
 public:
  virtual ~IPassword() = default;
  virtual void SetPassword(std::vector<std::int32_t> password) = 0;
};

}  // namespace Orvalis::Game::Puzzles
