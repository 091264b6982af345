#pragma once
// Base of an interaction response: a scene component implementing IOnInteract, its members left to the response.
#include "platform/core/Component.h"
#include "responses/IOnInteract.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Orvalis::Game::Interaction {

class OnInteract : public Engine::Component, public IOnInteract {
 public:
  static void Reflect(Engine::TypeBuilder<OnInteract>&) {}
};

}  // namespace Orvalis::Game::Interaction
