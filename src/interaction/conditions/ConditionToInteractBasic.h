#pragma once
// Bases of the conditions to interact and of their feedback components. A condition's feedback is
// every effect on its own object, started in component order and awaited together; kinds with a
// feedback of their own override ShowConditionFeedback.
#include <vector>

#include "interaction/IConditionToInteract.h"
#include "interaction/IConditionToInteractEffect.h"
#include "platform/core/Component.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Orvalis::Game::Interaction {

class ConditionToInteractBasic : public Engine::Component, public IConditionToInteract {
 public:
  static void Reflect(Engine::TypeBuilder<ConditionToInteractBasic>&) {}

  bool IsMet() override { return ConditionIsMet(); }
  Engine::Task<> ShowConditionFeedback(Engine::CancellationToken token) override;
  const std::vector<IConditionToInteractEffect*>& effects() const override { return effectsList; }

 protected:
  void Awake() override;
  virtual bool ConditionIsMet() = 0;

  std::vector<IConditionToInteractEffect*> effectsList;
};

class ConditionToInteractEffect : public Engine::Component, public IConditionToInteractEffect {
 public:
  static void Reflect(Engine::TypeBuilder<ConditionToInteractEffect>&) {}
};

// The latch shared by the event-testing kinds: with meetOnce a first true test is kept for good;
// with checkIfNotMet the answer is inverted. A true test (when not latched) raises OnConditionMet.
template <class Test>
bool LatchedConditionIsMet(IConditionToInteract& condition, bool& met, bool checkIfNotMet, bool meetOnce,
                           Test&& test) {
  if (met && meetOnce) return !checkIfNotMet;
  if (!test()) return checkIfNotMet;
  met = true;
  condition.OnConditionMet.Raise();
  return !checkIfNotMet;
}

}  // namespace Orvalis::Game::Interaction
