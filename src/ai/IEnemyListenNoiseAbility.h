#pragma once
// An enemy's hearing: noises within its bands and, when it listens to them, alarms anywhere.
#include <glm/vec3.hpp>

#include "ai/IAbility.h"
#include "ai/zones/Location.h"
#include "platform/core/Event.h"

namespace Orvalis::Game::IA {

class IEnemyListenNoiseAbility : public virtual IAbility {
 public:
  Engine::Event<glm::vec3, Location> OnHearNoise;
  Engine::Event<glm::vec3, Location> OnHearAlarm;
};

}  // namespace Orvalis::Game::IA
