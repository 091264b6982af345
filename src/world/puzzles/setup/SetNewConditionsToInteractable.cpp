/*
 * Collects the conditions found on the listed objects and hands them to the target interactable as
 * one new list, each time SetNewConditions is called.
 */
#include "world/puzzles/setup/SetNewConditionsToInteractable.h"

#include <fmt/format.h>

#include "interaction/IConditionToInteract.h"
#include "interaction/Interactable.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/reflection/Reflection.h"

void SetNewConditionsToInteractable::SetNewConditions() {
  Orvalis::Game::Interaction::Interactable* target = interactable.Get();
  if (!target) {
    Engine::Debug::LogWarning(fmt::format("{}: 'interactable' is not set; no conditions changed", Name()));
    return;
  }
  // Missing objects and objects without a condition are skipped silently, and each object adds at
  // most one: three entries whose second has none give two conditions.
  std::vector<Orvalis::Game::Interaction::IConditionToInteract*> conditions;
  for (const auto& object : newConditions)
    if (Engine::GameObject* go = object.Get())
      if (auto* condition = go->GetComponent<Orvalis::Game::Interaction::IConditionToInteract>())
        conditions.push_back(condition);
  // Only the vector is moved; the conditions remain components of their own objects, which
  // therefore have to outlive their use by the target.
  target->SetNewConditions(std::move(conditions));
}

void SetNewConditionsToInteractable::Reflect(Engine::TypeBuilder<SetNewConditionsToInteractable>& t) {
  t.Field("newConditions", &SetNewConditionsToInteractable::newConditions)
      .Field("interactable", &SetNewConditionsToInteractable::interactable);
}

BRASK_REGISTER_COMPONENT(SetNewConditionsToInteractable);
