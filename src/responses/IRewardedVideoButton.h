#pragma once
// A contextual rewarded-video button (shown on a selected object or for a held item): it raises
// OnRewardedVideoShown once for every video started from it that earned its reward.
#include "platform/core/Event.h"

namespace Orvalis::Game::Interaction {

class IRewardedVideoButton {
 public:
  virtual ~IRewardedVideoButton() = default;
  Engine::Event<> OnRewardedVideoShown;
};

}  // namespace Orvalis::Game::Interaction
