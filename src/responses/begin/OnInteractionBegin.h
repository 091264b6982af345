#pragma once
// Base of the responses to their object's interactable passing its conditions: from the object's
// start until it is destroyed, DoOnInteractionBegin runs on each OnInteractionBegin, busy or not.
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Orvalis::Game::Interaction {

class IInteractable;

class OnInteractionBegin : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<OnInteractionBegin>&) {}

 protected:
  void Start() override;
  virtual void DoOnInteractionBegin() = 0;

  IInteractable* interactable = nullptr;

 private:
  Engine::Subscription onInteractionBegin;
};

}  // namespace Orvalis::Game::Interaction
