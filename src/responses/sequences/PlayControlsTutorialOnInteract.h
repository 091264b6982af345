#pragma once
// Plays its controls tutorial and holds its object until the tutorial ends; the answer is not
// used. Nothing without a tutorial.

#include "platform/core/Ref.h"
#include "responses/OnInteract.h"

namespace Engine {
template <class T>
class TypeBuilder;
}
namespace Orvalis::Game {
class IGame;
}

namespace Orvalis::Game::Interaction {

class PlayControlsTutorialOnInteract final : public OnInteract {
 public:
  static void Reflect(Engine::TypeBuilder<PlayControlsTutorialOnInteract>& t);
  Engine::Task<> DoOnInteract(Engine::CancellationToken token) override;

 private:
  Engine::Ref<IGame> controlsTutorial;  // authored
};

}  // namespace Orvalis::Game::Interaction
