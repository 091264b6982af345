#pragma once
// Lets one enemy open a hiding place and pull the hidden player out. While nobody hides, the
// enemy may not use the place's doors and the pull-out spot is off. When the player begins to
// hide, an enemy in an aggressive behaviour is admitted (doors usable, spot on); one that is
// searching for the player only in 1 case of 10; a calm one never. Leaving the place shuts it
// again. A player killed by an enemy while hiding here takes the place away for 8 s of game
// time; then it comes back as when it first became active.
#include <vector>

#include "platform/async/Task.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace Engine {
class GameObject;
template <class T>
class TypeBuilder;
}  // namespace Engine
namespace Orvalis::Game::IA {
class IEnemyDoAnimationTrigger;
class IInteractableByEnemy;
}  // namespace Orvalis::Game::IA
namespace Orvalis::Game::Player {
class IPlayer;
}
namespace Orvalis::Utils {
class ITimeAdapter;
}

namespace Orvalis::Game::Interaction {

class HideOnEnterPlace;

class HidingPlaceEnemyInteractionAllower final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<HidingPlaceEnemyInteractionAllower>& t);
  void Inject(Engine::Resolver& resolver) override;
  void Inject(Player::IPlayer* p, Utils::ITimeAdapter* time) {
    player = p;
    timeAdapter = time;
  }
  void SetEnemy(Engine::GameObject* value) { enemy = value; }

 protected:
  void Start() override;

 private:
  void Admit();
  void Shut();
  void SetDoorsEnabled(bool value);
  void SetSpotActive(bool value);
  Engine::Task<> TakeAwayAfterKill();

  Engine::Ref<Engine::GameObject> enemy;
  std::vector<IA::IInteractableByEnemy*> interactablesByEnemy;
  HideOnEnterPlace* hideOnEnterPlace = nullptr;
  IA::IEnemyDoAnimationTrigger* triggerToPositionEnemy = nullptr;
  Player::IPlayer* player = nullptr;           // injected
  Utils::ITimeAdapter* timeAdapter = nullptr;  // injected
  Engine::Subscription beginHide, exit, killed;
};

}  // namespace Orvalis::Game::Interaction
