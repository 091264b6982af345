#pragma once
// Base of a select response: a scene component implementing IOnSelect, its members left to the response.
#include "platform/core/Component.h"
#include "responses/IOnSelect.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Orvalis::Game::Interaction {

class OnSelect : public Engine::Component, public IOnSelect {
 public:
  static void Reflect(Engine::TypeBuilder<OnSelect>&) {}
};

}  // namespace Orvalis::Game::Interaction
