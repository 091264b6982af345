#pragma once
// Base of a grab response: a scene component implementing IOnGrab, its members left to the response.
#include "platform/core/Component.h"
#include "responses/IOnGrab.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Orvalis::Game::Interaction {

class OnGrab : public Engine::Component, public IOnGrab {
 public:
  static void Reflect(Engine::TypeBuilder<OnGrab>&) {}
};

}  // namespace Orvalis::Game::Interaction
