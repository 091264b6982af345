/*
 * Draws one entry of the authored list at each call and remembers nothing, so the same entry can
 * come twice in a row.
 */
#include "world/puzzles/setup/GetRandomInteractableFromList.h"

#include "interaction/Interactable.h"
#include "platform/core/math/Random.h"
#include "platform/reflection/Reflection.h"

Orvalis::Game::Interaction::Interactable* GetRandomInteractableFromList::RandomInteractableFromList() const {
  if (interactables.empty()) return nullptr;
  // A drawn entry may itself resolve to null, so callers check the result even when the list is
  // filled.
  return interactables[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(interactables.size())))].Get();
}

void GetRandomInteractableFromList::Reflect(Engine::TypeBuilder<GetRandomInteractableFromList>& t) {
  t.Field("interactables", &GetRandomInteractableFromList::interactables);
}

BRASK_REGISTER_COMPONENT(GetRandomInteractableFromList);
