#pragma once
// An interactable used `hitsToInteract` times before its responses run: each accepted request is
// a hit; the ones before the last await the object's hit consequences one after another, the last
// runs the responses and counting starts again. Hits are counted outside the busy flag, so presses
// made while consequences still play count too.
#include "interaction/Interactable.h"

namespace Orvalis::Game::Interaction {

class InteractableSeveralHits : public Interactable {
 public:
  static void Reflect(Engine::TypeBuilder<InteractableSeveralHits>& t);
  int CurrentHits() const { return currentHits; }

 protected:
  Engine::Task<> ItemResponseToInteraction(Engine::CancellationToken token) override;
  virtual Engine::Task<> InteractionCompleted(Engine::CancellationToken token);

 private:
  int hitsToInteract = 3;  // authored
  int currentHits = 0;
};

}  // namespace Orvalis::Game::Interaction
