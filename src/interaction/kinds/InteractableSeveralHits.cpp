/*
 * Counts accepted requests and sends each either to the hit consequences found on the object and
 * its children or, at the threshold, to the ordinary responses.
 */
#include "interaction/kinds/InteractableSeveralHits.h"

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/reflection/Reflection.h"
#include "responses/IHitInteractableConsequence.h"

namespace Orvalis::Game::Interaction {

Engine::Task<> InteractableSeveralHits::ItemResponseToInteraction(Engine::CancellationToken token) {
  ++currentHits;
  // With `hitsToInteract` at 3, hits one and two play consequences and the third completes; a
  // value of 1 or less completes on each hit.
  if (currentHits >= hitsToInteract) {
    co_await InteractionCompleted(token);
    co_return;
  }
  std::vector<Engine::Ref<IHitInteractableConsequence>> consequences;
  for (IHitInteractableConsequence* consequence : gameObject().GetComponentsInChildren<IHitInteractableConsequence>())
    consequences.emplace_back(consequence);
  // One after another; one destroyed meanwhile is skipped.
  for (const auto& consequence : consequences)
    if (IHitInteractableConsequence* live = consequence.Get()) co_await live->OnHitInteractable(token);
}

Engine::Task<> InteractableSeveralHits::InteractionCompleted(Engine::CancellationToken token) {
  // Reset before the await, so hits made while the responses run already count toward the next
  // round.
  currentHits = 0;
  co_await Interactable::ItemResponseToInteraction(token);
  ApplyDisableOptions();
}

void InteractableSeveralHits::Reflect(Engine::TypeBuilder<InteractableSeveralHits>& t) {
  t.Base<Interactable>().Field("hitsToInteract", &InteractableSeveralHits::hitsToInteract);
}

BRASK_REGISTER_COMPONENT(InteractableSeveralHits);

}  // namespace Orvalis::Game::Interaction
