#pragma once
// Tests once a frame, while canCatch, whether the player is within reach (its feet nearer than
// catchDistance to the enemy's feet, or its check position to the enemy's eyes, both strict),
// catchable, not masked, visible and in line of sight from the catcher (from the player's own
// height when it crouches under something), and reports the catch with the kill position on
// every such frame. Ghost mode never switches it back on; DisableAbility silences it for the
// level by leaving its ray no layer to hit.
#include <cstdint>

#include "ai/catch/IEnemyPlayerCatcher.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/physics/Physics.h"

namespace Engine {
template <class T>
class TypeBuilder;
}
namespace Orvalis::Data {
class ISettings;
}
namespace Orvalis::Game::Player {
class IPlayer;
}

namespace Orvalis::Game::IA {

class EnemyPlayerCatcher final : public Engine::Component, public IEnemyPlayerCatcher {
 public:
  static void Reflect(Engine::TypeBuilder<EnemyPlayerCatcher>& t);

  void BeginAbility() override;
  void StopAbility() override { canCatch = false; }
  void DisableAbility() override;
  bool CanCatch() const { return canCatch; }
  // This frame's test, without the report.
  bool PlayerWithinCatch() const;

  void Inject(Engine::Resolver& resolver) override;
  void Inject(Player::IPlayer* player, Data::ISettings* settings);
  void SetParts(Engine::Transform* eyes, Engine::Transform* feet, std::uint32_t layers) {
    enemyEyes = eyes;
    enemyFeet = feet;
    layersToCheck = layers;
  }
  void SetCatchDistance(float value) { catchDistance = value; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  // Authored fields.
  std::uint32_t layersToCheck = Engine::Physics::DefaultRaycastLayers;
  Engine::Ref<Engine::Transform> enemyEyes;
  Engine::Ref<Engine::Transform> enemyFeet;
  Engine::Ref<Engine::Transform> killPositionForAnimation;
  float catchDistance = 1.0f;
  bool canCatch = true;
  int maskPlayerToLevel = 1;

  Player::IPlayer* player = nullptr;    // injected
  Data::ISettings* settings = nullptr;  // injected
};

}  // namespace Orvalis::Game::IA
