#pragma once
// A body that can go limp and be put back.
#include <cstdint>

namespace Orvalis::Game::Character {
enum class DieReason : std::int32_t;
}

namespace Orvalis::Game::IA {

class IRagdoll {
 public:
  virtual ~IRagdoll() = default;
  virtual void EnableRagdoll() = 0;
  virtual void EnableRagdoll(Character::DieReason reason) = 0;
  virtual void RestoreRagdoll() = 0;
  virtual void Initialize() = 0;
};

}  // namespace Orvalis::Game::IA
