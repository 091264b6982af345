/*
 * Draws one interactable at random in Start and reacts to each listed one's OnInteract: the drawn
 * one sets off selectedInteractableResponse, the others notSelectedInteractableResponse.
 * GetInteractable hands the drawn one to other components, so it has a meaningful answer only
 * after Start.
 */
#include "interaction/InteractResponseManager.h"

#include "core/utils/ICancellationTokenProvider.h"
#include "interaction/Interactable.h"
#include "platform/core/math/Random.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"

namespace Orvalis::Game::Interaction {

void InteractResponseManager::Inject(Engine::Resolver& r) { ctProvider = &r.Resolve<Utils::ICancellationTokenProvider>(); }

IInteractable* InteractResponseManager::GetInteractable() { return selectedInteractable.Get(); }

void InteractResponseManager::Start() {
  if (interactables.empty()) return;
  // The index is valid only if Range leaves out its upper bound: with three entries it must give
  // 0, 1 or 2.
  selectedInteractable = interactables[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(interactables.size())))];
  for (const auto& candidate : interactables) {
    Interactable* target = candidate.Get();
    if (!target) continue;
    const bool chosen = target == selectedInteractable.Get();
    // The choice is captured by value, once per entry; an interactable listed twice starts its
    // response twice.
    subscriptions.push_back(target->OnInteract.Add([this, chosen] {
      Run(chosen ? selectedInteractableResponse : notSelectedInteractableResponse);
    }));
  }
}

void InteractResponseManager::Run(const Engine::Ref<Interactable>& response) {
  // Interact applies the response's own Enabled state and conditions, and the token is fetched at
  // each run.
  if (Interactable* target = response.Get()) target->Interact(ctProvider->GetToken()).Forget();
}

void InteractResponseManager::Reflect(Engine::TypeBuilder<InteractResponseManager>& t) {
  t.Field("interactables", &InteractResponseManager::interactables)
      .Field("selectedInteractableResponse", &InteractResponseManager::selectedInteractableResponse)
      .Field("notSelectedInteractableResponse", &InteractResponseManager::notSelectedInteractableResponse);
}

BRASK_REGISTER_COMPONENT(InteractResponseManager);

}  // namespace Orvalis::Game::Interaction
