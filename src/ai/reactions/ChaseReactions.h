#pragma once
// Level objects that follow the enemies' chases and sleep.
//
// WhileEnemyIsFollowingPlayer watches every enemy of the level's enemies starter, read once at
// start-up: a chase start calls DoOnStartFollowing, a chase end or a death DoOnEndFollowing. The
// latest event decides; nothing is counted across enemies. A temporary disabling counts as a chase
// end, and its end as a chase start; after a disabling begins, chase starts are ignored for 2 s of
// game time (a block still running when the component is destroyed ends with it).
#include <vector>

#include "ai/reactions/EnemyEventBases.h"
#include "platform/async/Task.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace Engine {
class GameObject;
class Resolver;
template <class T>
class TypeBuilder;
}  // namespace Engine
namespace Orvalis::Utils {
class ITimeAdapter;
}
namespace Orvalis::Game {
class IEnemiesStarter;
}
namespace Orvalis::Game::Interaction {
class IInteractable;
}

namespace Orvalis::Game::IA {

class EnemyTemporarilyDisabler;
class IEnemyFollowPlayerBehaviour;
class IEnemyRestBehaviour;
class IKillable;
class WayPointsPathProvider;

class WhileEnemyIsFollowingPlayer : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<WhileEnemyIsFollowingPlayer>& t);
  void Inject(Engine::Resolver& resolver) override;
  void SetEnemiesStarter(IEnemiesStarter* value);

  virtual void DoOnEndFollowing() = 0;
  virtual void DoOnStartFollowing() = 0;

 protected:
  void Start() override;

 private:
  void SubscribeStarts();
  void OnEnemyDisabled(bool disabled);
  Engine::Task<> DisableStartTemporarily();

  Engine::Ref<IEnemiesStarter> enemiesStarter;
  std::vector<IEnemyFollowPlayerBehaviour*> enemiesFollowPlayerBehaviours;
  std::vector<IKillable*> killableEnemies;
  std::vector<EnemyTemporarilyDisabler*> enemydisablers;
  Utils::ITimeAdapter* timeAdapter = nullptr;  // injected
  std::vector<Engine::Subscription> startSubscriptions;
  std::vector<Engine::Subscription> otherSubscriptions;
};

// Its own object is inactive while an enemy chases.
class DisableGameObjectWhileEnemyIsFollowingPlayer final : public WhileEnemyIsFollowingPlayer {
 public:
  static void Reflect(Engine::TypeBuilder<DisableGameObjectWhileEnemyIsFollowingPlayer>& t);
  void DoOnEndFollowing() override;
  void DoOnStartFollowing() override;
};

// The interactable of its own object cannot be used while an enemy chases.
class DisableInteractableWhileEnemyIsFollowingPlayer final : public WhileEnemyIsFollowingPlayer {
 public:
  static void Reflect(Engine::TypeBuilder<DisableInteractableWhileEnemyIsFollowingPlayer>& t);
  void DoOnEndFollowing() override;
  void DoOnStartFollowing() override;

 protected:
  void Start() override;

 private:
  Interaction::IInteractable* interactable = nullptr;
};

// That enemy's chase start sets `objectToActive` active (or inactive without `setActive`).
class ActiveObjectOnFollowPlayer final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<ActiveObjectOnFollowPlayer>& t);
  void Set(Engine::GameObject* object, IEnemyFollowPlayerBehaviour* follow);

 protected:
  void Start() override;

 private:
  Engine::Ref<Engine::GameObject> objectToActive;
  bool setActive = true;
  Engine::Ref<IEnemyFollowPlayerBehaviour> followPlayerBehaviour;
  Engine::Subscription onStart;
};

// A chase start sends the path patrol back to the start of its path.
class ResetPathProviderOnFollowPlayer final : public OnFollowPlayer {
 public:
  static void Reflect(Engine::TypeBuilder<ResetPathProviderOnFollowPlayer>& t);
  void DoOnFollowPlayer() override;

 private:
  Engine::Ref<WayPointsPathProvider> wayPointsPathProvider;
};

// `objectToActive` shows while the rest behaviour of its own object sleeps.
class ActiveObjectWhileSleeping final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<ActiveObjectWhileSleeping>& t);
  void SetObjectToActive(Engine::GameObject* value);

 protected:
  void Start() override;

 private:
  Engine::Ref<Engine::GameObject> objectToActive;
  IEnemyRestBehaviour* restBehaviour = nullptr;
  Engine::Subscription onStart, onStop;
};

}  // namespace Orvalis::Game::IA
