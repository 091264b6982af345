#pragma once
// The standard interactable: its enabled flag, its conditions to interact (one per listed object)
// and its response step, which raises OnInteract and runs the object's interaction responses
// together while a busy flag drops further steps. Kinds override the response step; a failing
// response fails the request after the busy flag has been cleared.
#include <vector>

#include "interaction/IInteractable.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Orvalis::Game::Interaction {

class IConditionToInteract;

class Interactable : public Engine::Component, public IInteractable {
 public:
  static void Reflect(Engine::TypeBuilder<Interactable>& t);

  // The interactable's own flag; it hides Component::Enabled (read that one as Component::Enabled()).
  bool Enabled() const override { return enabledItem; }
  void SetEnabled(bool value) override { enabledItem = value; }
  bool MetConditions() const override;
  Engine::Task<bool> Interact(Engine::CancellationToken token) override;
  Engine::Task<bool> InteractWithoutCondition(Engine::CancellationToken token) override;
  void StopInteraction() override {}

  // Uses the given list from now on.
  void SetNewConditions(std::vector<IConditionToInteract*> conditions) { conditionsToInteract = std::move(conditions); }
  const std::vector<IConditionToInteract*>& ConditionsToInteract() const { return conditionsToInteract; }
  bool RespondingToInteraction() const { return respondingToInteraction; }

 protected:
  void Awake() override;
  // The response step of the base: busy flag, disable options, OnInteract, IOnInteract responses.
  virtual Engine::Task<> ItemResponseToInteraction(Engine::CancellationToken token);
  // Fails (false) after awaiting the feedback of the first unmet condition.
  Engine::Task<bool> CheckConditions(Engine::CancellationToken token);
  // Disables the interactable and/or its first collider as authored, un-selecting the object.
  void ApplyDisableOptions();

 private:

  // Authored fields.
  bool disableOnInteract = false;
  bool disableColliderOnInteract = false;
  bool enabledItem = true;
  std::vector<Engine::Ref<Engine::GameObject>> conditionsToInteractObjects;

  std::vector<IConditionToInteract*> conditionsToInteract;
  bool respondingToInteraction = false;
};

}  // namespace Orvalis::Game::Interaction
