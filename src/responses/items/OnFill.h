#pragma once
// Base of a fill response: a scene component implementing IOnFill, its members left to the response.
#include "platform/core/Component.h"
#include "responses/IOnFill.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Orvalis::Game::Interaction {

class OnFill : public Engine::Component, public IOnFill {
 public:
  static void Reflect(Engine::TypeBuilder<OnFill>&) {}
};

}  // namespace Orvalis::Game::Interaction
