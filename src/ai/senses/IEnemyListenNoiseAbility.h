#pragma once
// An enemy's hearing: noises within its bands and, when it listens to them, alarms anywhere.
#include <glm/vec3.hpp>

#include "ai/controller/IAbility.h"
#include "core/services/Location.h"
#include "platform/core/Event.h"

namespace Orvalis::Game::IA {

class IEnemyListenNoiseAbility : public virtual IAbility {
 public:
  // Metres.
  virtual float MinDistanceToHear() const { return 0.0f; }
  virtual void SetMinDistanceToHear(float) {}
  virtual float MaxDistanceToHear() const { return 0.0f; }
  virtual void SetMaxDistanceToHear(float) {}
  Engine::Event<glm::vec3, Location> OnHearNoise;
  Engine::Event<glm::vec3, Location> OnHearAlarm;
};

// Lengthens or shortens the hearing distance by a percentage of itself.
class INoiseListener {
 public:
  virtual ~INoiseListener() = default;
  virtual void ModifyNoiseDistance(float percent) = 0;
};

}  // namespace Orvalis::Game::IA
