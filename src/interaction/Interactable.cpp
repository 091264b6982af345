/*
 * Runs an interaction as a chain: Interact reads the enabled flag, awaits the conditions, raises
 * OnInteractionBegin and awaits the virtual response step. InteractWithoutCondition enters at that
 * last link, so neither flag nor conditions hold it back and OnInteractionBegin is not raised.
 * Awake builds the condition list from the authored objects and replaces whatever SetNewConditions
 * stored before it.
 */
#include "interaction/Interactable.h"

#include <exception>

#include "interaction/IConditionToInteract.h"
#include "interaction/ISelectable.h"
#include "platform/async/WhenAll.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/reflection/Reflection.h"
#include "responses/IOnInteract.h"

namespace Orvalis::Game::Interaction {

void Interactable::Awake() {
  SetEnabled(enabledItem);
  std::vector<IConditionToInteract*> conditions;
  // Unset objects and objects without a condition component are skipped, so they do not block the
  // interaction.
  for (const auto& object : conditionsToInteractObjects)
    if (Engine::GameObject* go = object.Get())
      if (auto* condition = go->GetComponent<IConditionToInteract>()) conditions.push_back(condition);
  conditionsToInteract = std::move(conditions);
}

bool Interactable::MetConditions() const {
  for (IConditionToInteract* condition : conditionsToInteract)
    if (!condition->IsMet()) return false;
  return true;
}

Engine::Task<bool> Interactable::CheckConditions(Engine::CancellationToken token) {
  for (IConditionToInteract* condition : conditionsToInteract) {
    // Feedback comes from the first unmet condition alone: with met, unmet, unmet, the second
    // shows its feedback and the third is not asked.
    if (condition->IsMet()) continue;
    co_await condition->ShowConditionFeedback(token);
    co_return false;
  }
  co_return true;
}

Engine::Task<bool> Interactable::Interact(Engine::CancellationToken token) {
  if (!Enabled()) co_return false;
  const bool passed = co_await CheckConditions(token);
  if (!passed) co_return false;
  OnInteractionBegin.Raise();
  co_await ItemResponseToInteraction(token);
  co_return true;
}

Engine::Task<bool> Interactable::InteractWithoutCondition(Engine::CancellationToken token) {
  co_await ItemResponseToInteraction(token);
  co_return true;
}

Engine::Task<> Interactable::ItemResponseToInteraction(Engine::CancellationToken token) {
  if (respondingToInteraction) co_return;
  respondingToInteraction = true;
  // The exception is held until the busy flag is down; if it left directly, the flag would stay
  // set and later steps would return at once.
  std::exception_ptr failure;
  try {
    // Applied before OnInteract, so its listeners already read Enabled() as false when
    // disableOnInteract is set. The running step goes on, since Interact has already read that
    // flag.
    ApplyDisableOptions();
    OnInteract.Raise();
    std::vector<Engine::Task<>> responses;
    for (IOnInteract* response : gameObject().GetComponents<IOnInteract>())
      responses.push_back(response->DoOnInteract(token));
    Engine::Task<> all = Engine::WhenAll(std::move(responses));
    co_await all;
  } catch (...) {
    failure = std::current_exception();
  }
  respondingToInteraction = false;
  if (failure) std::rethrow_exception(failure);
}

void Interactable::ApplyDisableOptions() {
  if (!disableOnInteract && !disableColliderOnInteract) return;
  if (disableOnInteract) SetEnabled(false);
  if (disableColliderOnInteract)
    if (auto* collider = gameObject().GetComponent<Engine::Collider>()) collider->SetEnabled(false);
  if (auto* selectable = gameObject().GetComponent<ISelectable>()) selectable->Unselect();
}

void Interactable::Reflect(Engine::TypeBuilder<Interactable>& t) {
  t.Field("disableOnInteract", &Interactable::disableOnInteract)
      .Field("disableColliderOnInteract", &Interactable::disableColliderOnInteract)
      .Field("enabledItem", &Interactable::enabledItem)
      .Field("conditionsToInteractObjects", &Interactable::conditionsToInteractObjects);
}

BRASK_REGISTER_COMPONENT(Interactable);

}  // namespace Orvalis::Game::Interaction
