#pragma once
// The level's record of which of its two characters the player is (1 at the start of every
// game), announcing every write of 0 or 1, also one that changes nothing. Other ids are ignored.
#include <cstdint>

#include "platform/core/Component.h"
#include "world/IPlayerSwapper.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Orvalis::Game::Puzzles {

class PlayerSwapper final : public Engine::Component, public IPlayerSwapper {
 public:
  std::int32_t CurrentPlayerID() const override { return currentPlayerID; }
  void SetCurrentPlayerID(std::int32_t value) override;
  void Swap() override;

  static void Reflect(Engine::TypeBuilder<PlayerSwapper>& t);

 private:
  std::int32_t currentPlayerID = 1;  // authored
};

}  // namespace Orvalis::Game::Puzzles
