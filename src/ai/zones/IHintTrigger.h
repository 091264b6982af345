#pragma once
// A zone volume whose trigger reactions run while the player stands in it.
#include "ai/zones/IZoneTrigger.h"

namespace Orvalis::Game::IA {

class IHintTrigger : public virtual IZoneTrigger {
 public:
  virtual void DoOnEnterZone() = 0;
  virtual void DoOnExitZone() = 0;
};

}  // namespace Orvalis::Game::IA
