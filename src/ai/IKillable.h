#pragma once
// An enemy that can be killed.
namespace Orvalis::Game::IA {

class IKillable {
 public:
  virtual ~IKillable() = default;
  virtual bool IsAlive() const = 0;
};

}  // namespace Orvalis::Game::IA
