#pragma once
// Base of a craft response: a scene component implementing IOnCraft, its members left to the response.
#include "platform/core/Component.h"
#include "responses/IOnCraft.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Orvalis::Game::Interaction {

class OnCraft : public Engine::Component, public IOnCraft {
 public:
  static void Reflect(Engine::TypeBuilder<OnCraft>&) {}
};

}  // namespace Orvalis::Game::Interaction
