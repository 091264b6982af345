#pragma once
// One audio zone found at the start of a game, as the audio zones controller lists them; null once
// the zone is destroyed (its scene unloaded).
#include "platform/core/Ref.h"

namespace Orvalis::Game::Audio {

class IAudioZone;

struct AudioZoneStatus {
  Engine::Ref<IAudioZone> zone;
  bool isActive = false;
};

}  // namespace Orvalis::Game::Audio
