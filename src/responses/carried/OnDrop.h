#pragma once
// Base of a drop response: a scene component implementing IOnDrop, its members left to the response.
#include "platform/core/Component.h"
#include "responses/IOnDrop.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Orvalis::Game::Interaction {

class OnDrop : public Engine::Component, public IOnDrop {
 public:
  static void Reflect(Engine::TypeBuilder<OnDrop>&) {}
};

}  // namespace Orvalis::Game::Interaction
