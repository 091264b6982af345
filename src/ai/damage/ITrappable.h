#pragma once
// An enemy that traps can catch.
namespace Orvalis::Game::IA {

class ITrappable {
 public:
  virtual ~ITrappable() = default;
};

}  // namespace Orvalis::Game::IA
