#pragma once
// An enemy's sight. While looking it tests the player once a frame and raises OnTargetSeen or
// OnTargetLost with the result: seen when its mask level is below maskPlayerToLevel, it is
// visible, and the cone test passes (nearer than minDistance in any direction, otherwise within
// maxAngleToSee and nearer than maxDistance) with a ray against layersToCheck, triggers ignored,
// hitting the target collider first. At the start of the level the see angle becomes the enemy's
// stats' own. Not looking, or without a target, it raises nothing and sees nothing.
#include <cstdint>

#include "ai/senses/IEnemySeeTarget.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/physics/Physics.h"

namespace Engine {
template <class T>
class TypeBuilder;
}
namespace Orvalis::Game {
class IGameRestarter;
}
namespace Orvalis::Game::Player {
class IPlayer;
}

namespace Orvalis::Game::IA {

class ITarget;

class SeeTargetAbility : public Engine::Component, public IEnemySeeTarget, public ISeeAbility {
 public:
  static void Reflect(Engine::TypeBuilder<SeeTargetAbility>& t);

  void BeginAbility() override { looking = true; }
  void StopAbility() override;
  Engine::Transform* OriginPoint() const override;
  bool SeeTarget() const override { return seeTarget; }
  float MaxDistanceToSee() const override { return maxDistance; }
  void SetMaxDistanceToSee(float value) override { maxDistance = value; }
  float AngleToSee() const override { return maxAngleToSee; }
  void SetAngleToSee(float value) override { maxAngleToSee = value; }
  void ModifySeeAngle(float percent) override;
  bool Looking() const { return looking; }

  void Inject(Engine::Resolver& resolver) override;
  void Inject(Player::IPlayer* player, IGameRestarter* restarter);
  // For enemies built in code.
  void SetOrigin(Engine::Transform* eyes) { originTransform = eyes; }
  void SetLayersToCheck(std::uint32_t mask) { layersToCheck = mask; }
  void SetMaskPlayerToLevel(int value) { maskPlayerToLevel = value; }
  void SetMinDistance(float value) { minDistance = value; }

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  // Whether this frame's test runs at all; a frame without it raises nothing and keeps the result.
  virtual bool Testing() const { return true; }
  Player::IPlayer* player = nullptr;  // injected

 private:
  bool Sees(ITarget& target) const;
  void TakeAngleFromStats();

  // Authored fields.
  std::uint32_t layersToCheck = Engine::Physics::DefaultRaycastLayers;
  Engine::Ref<Engine::Transform> originTransform;
  float minDistance = 1.5f;
  float maxDistance = 15.0f;
  float maxAngleToSee = 90.0f;
  int maskPlayerToLevel = 1;

  IGameRestarter* gameRestarter = nullptr;  // injected
  bool looking = false;
  bool seeTarget = false;
  Engine::Subscription startLevel;
};

// Sight that tests only while the player can move.
class SeeTargetCanMoveAbility final : public SeeTargetAbility {
 public:
  static void Reflect(Engine::TypeBuilder<SeeTargetCanMoveAbility>& t);

 protected:
  bool Testing() const override;
};

}  // namespace Orvalis::Game::IA
