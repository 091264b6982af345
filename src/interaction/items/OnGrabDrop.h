#pragma once
// Base of the responses to both the grab and the drop of their item; only these receive DoOnUpdate
// from a carried weapon whose bullets change.
#include "platform/core/Component.h"
#include "responses/IOnDrop.h"
#include "responses/IOnGrab.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Orvalis::Game::Interaction {

class OnGrabDrop : public Engine::Component, public IOnGrab, public IOnDrop {
 public:
  static void Reflect(Engine::TypeBuilder<OnGrabDrop>&) {}
};

}  // namespace Orvalis::Game::Interaction
