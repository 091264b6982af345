#pragma once
// The controller of one enemy. It holds one behaviour per state, makes one current, forwards the
// enemy's senses and events to it as questions and changes behaviour when an answer names another
// state (an answer equal to the current state changes nothing). It starts and stops the enemy's
// abilities, runs the catch of the player and follows the enemy's death: a resurrected enemy
// patrols 500 ms of game time later. Every subscription is held at most once and ends with the
// controller; every wait uses the token of the last start and none resumes into a destroyed
// enemy. An enemy missing its walker, animator or disabler, or the behaviour of its starting
// state, says so and does not start.
#include <vector>

#include <glm/vec3.hpp>

#include "ai/IAI.h"
#include "ai/controller/State.h"
#include "core/services/Location.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace Engine {
template <class T>
class TypeBuilder;
}
namespace Orvalis::Game::Input {
class IGameInputControllerManager;
}
namespace Orvalis::Game::Interaction {
class IInteractable;
}
namespace Orvalis::Utils {
class ITimeAdapter;
}

namespace Orvalis::Game::IA {

class EnemyAnimatorAbility;
class EnemyDisabler;
class EnemyInitialStatePosition;
class IEnemyAnimator;
class IEnemyFollowPlayerBehaviour;
class IEnemyInteractableDetector;
class IInteractableByEnemy;
class IEnemyInteractor;
class IEnemyListenNoiseAbility;
class IEnemyPlayerCatcher;
class IEnemySeeTarget;
class IEnemyWalker;
class IEnemyZoneDetector;
class IKillable;
class IPathCalculator;

class BasicAI : public Engine::Component, public IAI {
 public:
  static void Reflect(Engine::TypeBuilder<BasicAI>& t);

  glm::vec3 Position() const override;
  bool SeePlayer() const override { return seeingPlayer; }
  IEnemyBehaviour* EnemyBehaviour() const override { return currentBehaviour; }
  Engine::Task<> StartAI(Engine::CancellationToken token) override;
  Engine::Task<> StartAI(IEnemyStatePosition& statePosition, Engine::CancellationToken token) override;
  virtual Engine::Task<> RestartAI();
  void StopAI() override;
  void GoBlind() override;
  void SetZone(ILocationTrigger* zone) override;

  bool CatchingPlayer() const { return catchingPlayer; }
  // The behaviour that serves `state` on this enemy; null when it has none.
  IEnemyBehaviour* GetBehaviourFromState(State state) const;
  void ChangeBehaviour(State state);
  void SetNewTargetPosition(glm::vec3 position);
  // Runs without being awaited by its callers.
  Engine::Task<> EnableAbilities();
  void DisableAbilities();
  void OpenEyes();
  void CloseEyes();
  Engine::Task<> CatchPlayer(Engine::Transform* catchAt);
  virtual Engine::Task<> OnInteractionDetected(IInteractableByEnemy* interactable, glm::vec3 hitNormal,
                                               bool isOpenDoor);
  virtual Engine::Task<> OnSeeTargetPlayer();

  void Inject(Engine::Resolver& resolver) override;
  void Inject(Utils::ITimeAdapter* time, Input::IGameInputControllerManager* input);
  // For enemies built in code, before they awake; the level data sets them by field.
  void SetCollaborators(EnemyInitialStatePosition* begin, EnemyAnimatorAbility* animatorAbility,
                        EnemyDisabler* disabler, std::vector<StateTransitionState> transitions);

 protected:
  void Awake() override;

 private:
  void FindCollaborators();
  void DistributeTransitions();
  void Listen(IEnemyBehaviour* behaviour);
  void ListenSight(bool seen, bool lost);
  void ListenCatcher();
  void BeginDoorDetectors();
  void StopDoorDetectors();
  void ListenArrival();
  void ListenHearing();
  bool Following() const;
  // Awaits a question's answer on the last start's token and changes behaviour when it differs.
  Engine::Task<> Answer(Engine::Task<State> question);
  Engine::Task<> AnswerSeePlayer();
  void OnLostTargetPlayer();
  Engine::Task<> OnHearNoise(glm::vec3 position, Location location);
  Engine::Task<> OnHearAlarm(glm::vec3 position, Location location);
  void OnDie();
  Engine::Task<> OnResurrect();
  // EnableAbilities, with the behaviour begun again or not.
  Engine::Task<> EnableAbilities(bool beginBehaviour);
  Engine::Transform* EyesOrSelf() const;

  // Authored fields.
  Engine::Ref<EnemyInitialStatePosition> beginWithState;
  Engine::Ref<EnemyAnimatorAbility> animator;
  Engine::Ref<EnemyDisabler> enemyDisabler;
  std::vector<StateTransitionState> stateTransitions;
  Engine::Ref<Engine::Transform> ragdolResurrectTransform;
  bool debug = false;

  // Found on the object.
  IEnemyBehaviour* patrol = nullptr;
  IEnemyFollowPlayerBehaviour* followPlayer = nullptr;
  IEnemyBehaviour* goToCheckLocation = nullptr;
  IEnemyBehaviour* aggressiveGoToCheckLocation = nullptr;
  IEnemyBehaviour* lookForPlayer = nullptr;
  IEnemyBehaviour* rest = nullptr;
  IEnemyWalker* enemyWalker = nullptr;
  IPathCalculator* pathCalculator = nullptr;
  IEnemySeeTarget* seeTarget = nullptr;
  std::vector<IEnemyInteractableDetector*> interactableDetectorAbilities;
  IEnemyInteractor* enemyInteractor = nullptr;
  IEnemyPlayerCatcher* playerCatcher = nullptr;
  IEnemyZoneDetector* zoneDetector = nullptr;
  IEnemyListenNoiseAbility* listenNoiseAbility = nullptr;
  IKillable* killable = nullptr;

  IEnemyBehaviour* currentBehaviour = nullptr;
  Engine::CancellationToken ct;
  bool seeingPlayer = false;
  bool catchingPlayer = false;

  Engine::Subscription behaviourTarget, behaviourEnd, behaviourOpenEyes, behaviourCloseEyes;
  Engine::Subscription disableAI, enableAI;
  Engine::Subscription hearNoise, hearAlarm;
  Engine::Subscription catchPlayer;
  Engine::Subscription targetSeen, targetLost;
  std::vector<Engine::Subscription> doorDetections;
  Engine::Subscription destinationReached;
  Engine::Subscription beKilled, beResurrected;

  Utils::ITimeAdapter* timeAdapter = nullptr;                               // injected
  Input::IGameInputControllerManager* gameInputControllerManager = nullptr;  // injected
};

// The level's main enemy: the controller unchanged.
class MainEnemyAI final : public BasicAI {
 public:
  static void Reflect(Engine::TypeBuilder<MainEnemyAI>& t);
};

}  // namespace Orvalis::Game::IA
