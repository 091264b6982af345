#pragma once
// An item assembled from parts over the level: Craft tells its craft responses it was made.
#include "platform/core/Event.h"

namespace Orvalis::Game::Interaction {

class ICrafteable {
 public:
  virtual ~ICrafteable() = default;
  Engine::Event<> OnCraft;
  virtual void Craft() = 0;
};

}  // namespace Orvalis::Game::Interaction
