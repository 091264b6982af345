#pragma once
// Turns the enemy's head toward the player's camera from the frame its sight sees the player
// until the first frame it does not, and again at every later sighting. Disabling the enemy's AI
// ends the look at once. Without a look-at animator or a sight it does nothing.
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace Engine {
class LookAnimator;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace Engine
namespace Orvalis::Game::Player {
class IPlayer;
}

namespace Orvalis::Game::IA {

class EnemyDisabler;
class SeeTargetAbility;

class HeadLookBehaviour final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<HeadLookBehaviour>& t);

  void BeginLooking();
  void StopLooking();

  void Inject(Engine::Resolver& resolver) override;
  void Inject(Player::IPlayer* player) { this->player = player; }
  void SetParts(Engine::LookAnimator* animator, SeeTargetAbility* sight, EnemyDisabler* disabler);

 protected:
  void Start() override;

 private:
  Engine::Transform* PlayerCamera() const;

  // Authored fields.
  Engine::Ref<Engine::LookAnimator> fLookAnimator;
  Engine::Ref<SeeTargetAbility> seeTarget;
  Engine::Ref<EnemyDisabler> enemyDisabler;

  Player::IPlayer* player = nullptr;  // injected
  Engine::Subscription seen;
  Engine::Subscription lost;
  Engine::Subscription disabled;
};

}  // namespace Orvalis::Game::IA
