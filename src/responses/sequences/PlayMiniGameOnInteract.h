#pragma once
// Plays its minigame and holds its object until the minigame ends; the answer is not used. Nothing
// without a minigame.

#include "platform/core/Ref.h"
#include "responses/OnInteract.h"

namespace Engine {
template <class T>
class TypeBuilder;
}
namespace Orvalis::Game {
class MiniGame;
}

namespace Orvalis::Game::Interaction {

class PlayMiniGameOnInteract final : public OnInteract {
 public:
  static void Reflect(Engine::TypeBuilder<PlayMiniGameOnInteract>& t);
  Engine::Task<> DoOnInteract(Engine::CancellationToken token) override;

 private:
  Engine::Ref<MiniGame> miniGame;  // authored
};

}  // namespace Orvalis::Game::Interaction
