#pragma once
// Base of a collision response: a scene component implementing IOnCollision, its members left to the response.
#include "platform/core/Component.h"
#include "responses/IOnCollision.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Orvalis::Game::Interaction {

class OnCollision : public Engine::Component, public IOnCollision {
 public:
  static void Reflect(Engine::TypeBuilder<OnCollision>&) {}
};

}  // namespace Orvalis::Game::Interaction
