#pragma once
// Base of a consume response: a scene component implementing IOnConsume, its members left to the response.
#include "platform/core/Component.h"
#include "responses/IOnConsume.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Orvalis::Game::Interaction {

class OnConsume : public Engine::Component, public IOnConsume {
 public:
  static void Reflect(Engine::TypeBuilder<OnConsume>&) {}
};

}  // namespace Orvalis::Game::Interaction
