#pragma once
// Base of the responses to the first condition to interact of their object: from the object's
// start until it is destroyed, DoOnConditionMet runs whenever that condition raises OnConditionMet.
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Orvalis::Game::Interaction {

class IConditionToInteract;

class OnConditionMet : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<OnConditionMet>&) {}

 protected:
  void Start() override;
  virtual void DoOnConditionMet() = 0;

  IConditionToInteract* conditionToInteract = nullptr;

 private:
  Engine::Subscription onConditionMet;
};

}  // namespace Orvalis::Game::Interaction
