#pragma once
// A world object's hints (level data, in the order offered). It registers with the hints manager
// when its object starts. A hint whose key is empty is offered but never shown or marked shown.
// The first showing of a hint marks it shown, chooses the next hint and records it: a recipe
// through the manager's OnShowRecipe, any other hint through OnShowHint with its final text.
#include <vector>

#include "hints/IInteractableHint.h"
#include "platform/core/Component.h"

namespace Orvalis::CheckableEvents {
class ICheckableEventsProvider;
}

namespace Orvalis::Game::Hints {

class IHintsManager;

class InteractableHint : public Engine::Component, public IInteractableHint {
 public:
  bool HintAvailable() const override { return hintAvailable; }
  const std::vector<HintInfo>& Hints() const override { return hints; }
  std::vector<HintInfo>& EditHints() { return hints; }
  const HintInfo* LastHint() const override;
  void ShowHint(Engine::CancellationToken token) override;
  bool UpdateHint() override;

  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<InteractableHint>& t);

 protected:
  void Start() override;

 private:
  bool ConditionsHold(const HintInfo& info) const;

  // Authored fields.
  std::vector<HintInfo> hints;

  bool hintAvailable = false;
  // Index into `hints` of the chosen hint; -1 for none.
  int lastHint = -1;
  CheckableEvents::ICheckableEventsProvider* checkableEventsProvider = nullptr;  // injected
  IHintsManager* hintsManager = nullptr;  // injected where the scene binds it, else found by type
};

}  // namespace Orvalis::Game::Hints
