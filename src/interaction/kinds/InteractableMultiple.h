#pragma once
// A dispatcher: one control that triggers every listed interactable whose moment has come (its
// object active, enabled, conditions met and its named event achieved), then a follow-up chosen
// by whether any was triggered. A follow-up is due when its event's state (true for an empty
// name) equals its `needAchieved`; the candidates' own `needAchieved` plays no part. Its own
// Enabled only decides whether the player's selector selects it; it has no responses of its own.
#include <string>
#include <vector>

#include "interaction/IInteractable.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Engine {
template <class T>
class TypeBuilder;
}
namespace Orvalis::CheckableEvents {
class ICheckableEventsProvider;
}

namespace Orvalis::Game::Interaction {

class Interactable;

struct InteractableByCheckableEvent {
  static void Reflect(Engine::TypeBuilder<InteractableByCheckableEvent>& t);
  Engine::Ref<Interactable> interactable;
  bool needAchieved = true;
  std::string mandatoryEventToInteract;
};

class InteractableMultiple : public Engine::Component, public IInteractable {
 public:
  static void Reflect(Engine::TypeBuilder<InteractableMultiple>& t);
  void Inject(Engine::Resolver& resolver) override;

  bool Enabled() const override { return enabledItem; }
  void SetEnabled(bool value) override { enabledItem = value; }
  // Every candidate's conditions hold (true for none).
  bool MetConditions() const override;
  Engine::Task<bool> Interact(Engine::CancellationToken token) override;
  // Starts every candidate unchecked (each still applies its own flag and conditions).
  Engine::Task<bool> InteractWithoutCondition(Engine::CancellationToken token) override;
  void StopInteraction() override {}

 protected:
  void Awake() override;

 private:
  bool EventState(const std::string& name) const;
  bool Due(const InteractableByCheckableEvent& entry) const;
  void ApplyDisableOptions();

  // Authored fields.
  bool disableOnInteract = false;
  bool disableColliderOnInteract = false;
  bool enabledItem = true;
  std::vector<InteractableByCheckableEvent> interactableConditions;
  InteractableByCheckableEvent interactableEventAfterInteraction;
  InteractableByCheckableEvent interactableEventIfNotInteraction;

  CheckableEvents::ICheckableEventsProvider* checkableEventsProvider = nullptr;  // injected
};

}  // namespace Orvalis::Game::Interaction
