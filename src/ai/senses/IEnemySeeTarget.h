#pragma once
// An enemy's sight. While its eyes are open it reports on every frame whether the player is seen.
#include "ai/controller/IAbility.h"
#include "platform/core/Event.h"

namespace Engine {
class Transform;
}

namespace Orvalis::Game::IA {

class IEnemySeeTarget : public virtual IAbility {
 public:
  Engine::Event<> OnTargetSeen;
  Engine::Event<> OnTargetLost;
  // The enemy's eyes.
  virtual Engine::Transform* OriginPoint() const = 0;
  // Whether the last completed sight test found the player; OnTargetSeen comes before it is
  // updated for the frame.
  virtual bool SeeTarget() const = 0;
  // Metres and degrees.
  virtual float MaxDistanceToSee() const { return 0.0f; }
  virtual void SetMaxDistanceToSee(float) {}
  virtual float AngleToSee() const { return 0.0f; }
  virtual void SetAngleToSee(float) {}
};

// Widens or narrows the see angle by a percentage of itself.
class ISeeAbility {
 public:
  virtual ~ISeeAbility() = default;
  virtual void ModifySeeAngle(float percent) = 0;
};

}  // namespace Orvalis::Game::IA
