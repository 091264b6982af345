#pragma once
// Replays the tween animation of its object from its beginning, without its start delay.

#include "responses/OnInteract.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Orvalis::Game::Interaction {

class PlayTweensOnInteract final : public OnInteract {
 public:
  static void Reflect(Engine::TypeBuilder<PlayTweensOnInteract>& t);
  Engine::Task<> DoOnInteract(Engine::CancellationToken token) override;

 private:
};

}  // namespace Orvalis::Game::Interaction
