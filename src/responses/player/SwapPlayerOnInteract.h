#pragma once
// Asks the two-character swap for character swapToPlayerID when its object is used; the swap takes
// only 0 and 1.

#include <cstdint>

#include "platform/core/Ref.h"
#include "responses/OnInteract.h"

namespace Engine {
template <class T>
class TypeBuilder;
}
namespace Orvalis::Game {
class IPlayerSwapper;
}

namespace Orvalis::Game::Interaction {

class SwapPlayerOnInteract final : public OnInteract {
 public:
  static void Reflect(Engine::TypeBuilder<SwapPlayerOnInteract>& t);
  Engine::Task<> DoOnInteract(Engine::CancellationToken token) override;

 private:
  std::int32_t swapToPlayerID = 0;  // authored
  Engine::Ref<IPlayerSwapper> playerSwapper;  // authored
};

}  // namespace Orvalis::Game::Interaction
