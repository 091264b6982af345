/*
 * Gathers the effects on the condition's object once, in Awake, and plays them together as its
 * feedback; effects added later are not picked up.
 */
#include "interaction/conditions/ConditionToInteractBasic.h"

#include "platform/async/WhenAll.h"
#include "platform/core/GameObject.h"

namespace Orvalis::Game::Interaction {

void ConditionToInteractBasic::Awake() { effectsList = gameObject().GetComponents<IConditionToInteractEffect>(); }

Engine::Task<> ConditionToInteractBasic::ShowConditionFeedback(Engine::CancellationToken token) {
  if (effectsList.empty()) return Engine::Task<>::CompletedTask();
  std::vector<Engine::Task<>> feedback;
  // Every effect is called before any is awaited, so they overlap.
  for (IConditionToInteractEffect* effect : effectsList) feedback.push_back(effect->ShowConditionFeedback(token));
  return Engine::WhenAll(std::move(feedback));
}

}  // namespace Orvalis::Game::Interaction
