/*
 * Awake finds the enemy's parts on its object and hands transition rows to the behaviours they
 * start from; StartAI then places the enemy, begins its first behaviour and opens its senses. From
 * there events drive the control: a handler puts a question to currentBehaviour, Answer waits for
 * the state it returns, and ChangeBehaviour swaps behaviours when that state differs.
 * DisableAbilities and EnableAbilities suspend and resume this flow around the same
 * currentBehaviour, while OnDie and OnResurrect stop it and lead it back to patrol. Handlers can
 * interleave at a co_await, so code after one tests IsDestroyed first.
 */
#include "ai/controller/BasicAI.h"

#include <fmt/format.h>

#include "ai/animation/EnemyAnimatorAbility.h"
#include "ai/behaviours/IEnemyFollowPlayerBehaviour.h"
#include "ai/behaviours/IEnemyPatrolBehaviour.h"
#include "ai/behaviours/IEnemyStateBehaviours.h"
#include "ai/catch/IEnemyPlayerCatcher.h"
#include "ai/catch/IEnemyPlayerKiller.h"
#include "ai/catch/IEnemyPlayerStuner.h"
#include "ai/controller/EnemyDisabler.h"
#include "ai/controller/EnemyInitialStatePosition.h"
#include "ai/controller/IEnclosableEnemy.h"
#include "ai/damage/IKillable.h"
#include "ai/damage/IRagdoll.h"
#include "ai/doors/IEnemyInteractableDetector.h"
#include "ai/doors/IEnemyInteractor.h"
#include "ai/movement/ICrouch.h"
#include "ai/movement/IEnemyWalker.h"
#include "ai/movement/IPathCalculator.h"
#include "ai/senses/IEnemyListenNoiseAbility.h"
#include "ai/senses/IEnemySeeTarget.h"
#include "ai/zones/IZoneDetector.h"
#include "ai/zones/ZoneTrigger.h"
#include "ai/zones/ZoneWaypointData.h"
#include "core/utils/ITimeAdapter.h"
#include "input/IGameInputController.h"
#include "input/IGameInputControllerManager.h"
#include "input/IGameInputView.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"

namespace Orvalis::Game::IA {

namespace {

// The return after the switch serves a value outside the cases, so a message never gets a null
// string.
const char* StateName(State state) {
  switch (state) {
    case State::Patrol: return "Patrol";
    case State::FollowPlayer: return "FollowPlayer";
    case State::GoToCheckLocation: return "GoToCheckLocation";
    case State::AggressiveGoToCheckLocation: return "AggressiveGoToCheckLocation";
    case State::LookForPlayer: return "LookForPlayer";
    case State::Rest: return "Rest";
    case State::InDrugs: return "InDrugs";
  }
  return "Unknown";
}

}  // namespace

void BasicAI::Inject(Engine::Resolver& resolver) {
  Inject(resolver.TryResolve<Utils::ITimeAdapter>(), resolver.TryResolve<Input::IGameInputControllerManager>());
}

void BasicAI::Inject(Utils::ITimeAdapter* time, Input::IGameInputControllerManager* input) {
  timeAdapter = time;
  gameInputControllerManager = input;
}

void BasicAI::SetCollaborators(EnemyInitialStatePosition* begin, EnemyAnimatorAbility* animatorAbility,
                               EnemyDisabler* disabler, std::vector<StateTransitionState> transitions) {
  beginWithState = begin;
  animator = animatorAbility;
  enemyDisabler = disabler;
  stateTransitions = std::move(transitions);
}

// FindCollaborators must run first: DistributeTransitions looks behaviours up through the pointers
// it fills, and killable is read right after. In another order the rows would be skipped as having
// no behaviour.
void BasicAI::Awake() {
  FindCollaborators();
  DistributeTransitions();
  if (killable) beKilled = killable->OnBeKilled.Add([this] { OnDie(); });
  if (auto* ragdoll = GetComponent<IRagdoll>()) ragdoll->Initialize();
}

void BasicAI::FindCollaborators() {
  patrol = GetComponent<IEnemyPatrolBehaviour>();
  followPlayer = GetComponent<IEnemyFollowPlayerBehaviour>();
  goToCheckLocation = GetComponent<IEnemyGoToCheckLocationBehaviour>();
  aggressiveGoToCheckLocation = GetComponent<IEnemyAggressiveGoToCheckLocationBehaviour>();
  lookForPlayer = GetComponent<IEnemyLookForPlayerBehaviour>();
  rest = GetComponent<IEnemyRestBehaviour>();
  enemyWalker = GetComponent<IEnemyWalker>();
  pathCalculator = GetComponent<IPathCalculator>();
  seeTarget = GetComponent<IEnemySeeTarget>();
  interactableDetectorAbilities = gameObject().GetComponents<IEnemyInteractableDetector>();
  enemyInteractor = GetComponent<IEnemyInteractor>();
  playerCatcher = GetComponent<IEnemyPlayerCatcher>();
  zoneDetector = GetComponent<IEnemyZoneDetector>();
  listenNoiseAbility = GetComponent<IEnemyListenNoiseAbility>();
  killable = GetComponent<IKillable>();
  // One slot per detector, so doorDetections[i] holds the subscription to detector i.
  doorDetections.resize(interactableDetectorAbilities.size());
  if (!interactableDetectorAbilities.empty() && !enemyInteractor)
    Engine::Debug::LogError(fmt::format("{}: has door detectors but no enemy interactor", Name()));
}

// A row {Patrol, t, FollowPlayer} becomes patrol->SetOnTransition(t, FollowPlayer). A row without
// a behaviour costs a warning, and the rows after it are still handed out.
void BasicAI::DistributeTransitions() {
  for (const StateTransitionState& row : stateTransitions) {
    if (IEnemyBehaviour* from = GetBehaviourFromState(row.FromState)) {
      from->SetOnTransition(row.Transition, row.ToState);
    } else {
      Engine::Debug::LogWarning(fmt::format("{}: a transition row starts from state {}, which has no behaviour; skipped",
                                            Name(), StateName(row.FromState)));
    }
  }
}

// Rest and InDrugs both reach the default case and share the rest behaviour, so a row starting
// from InDrugs is set on it too.
IEnemyBehaviour* BasicAI::GetBehaviourFromState(State state) const {
  switch (state) {
    case State::Patrol: return patrol;
    case State::FollowPlayer: return followPlayer;
    case State::GoToCheckLocation: return goToCheckLocation;
    case State::AggressiveGoToCheckLocation: return aggressiveGoToCheckLocation;
    case State::LookForPlayer: return lookForPlayer;
    default: return rest;
  }
}

glm::vec3 BasicAI::Position() const { return enemyWalker ? enemyWalker->Position() : transform().Position(); }

// Never null: without sight, or when sight has no origin point, the enemy's own transform stands
// in, so callers use the result untested.
Engine::Transform* BasicAI::EyesOrSelf() const {
  Engine::Transform* eyes = seeTarget ? seeTarget->OriginPoint() : nullptr;
  return eyes ? eyes : &transform();
}

Engine::Task<> BasicAI::StartAI(Engine::CancellationToken token) {
  EnemyInitialStatePosition* begin = beginWithState.Get();
  if (!begin) {
    Engine::Debug::LogError(fmt::format("{}: 'beginWithState' is not set; the enemy cannot start", Name()));
    return Engine::Task<>::CompletedTask();
  }
  return StartAI(*begin, token);
}

// Reads beginWithState again, so a random start place is drawn anew.
Engine::Task<> BasicAI::RestartAI() { return StartAI(ct); }

// The checks come before anything is moved or subscribed, so a refused start has replaced nothing
// here but ct.
Engine::Task<> BasicAI::StartAI(IEnemyStatePosition& statePosition, Engine::CancellationToken token) {
  ct = token;
  // The entry is read before the first suspension: a random start place is drawn here.
  Engine::Transform* place = statePosition.BeginInTransform();
  const State state = statePosition.State();
  EnemyAnimatorAbility* animatorAbility = animator.Get();
  if (!enemyWalker || !animatorAbility || !enemyDisabler.Get()) {
    Engine::Debug::LogError(
        fmt::format("{}: the enemy needs a walker, an animator and an enemy disabler to start", Name()));
    co_return;
  }
  IEnemyBehaviour* starting = GetBehaviourFromState(state);
  if (!starting) {
    Engine::Debug::LogError(fmt::format("{}: no behaviour for the starting state {}", Name(), StateName(state)));
    co_return;
  }
  if (place) {
    // The place may be destroyed during the move, so it is held in a Ref and read again after the
    // wait; the zone lookup below tests that fresh value.
    Engine::Ref<Engine::Transform> placeRef(place);
    co_await enemyWalker->MoveToTransform(*place, Location::Initial);
    if (IsDestroyed()) co_return;
    place = placeRef.Get();
  } else {
    Engine::Debug::LogWarning(fmt::format("{}: no start place; the enemy starts where it stands", Name()));
  }
  // A hit or a disabling cut short by the end of the last life may have left it set.
  animatorAbility->SetDisabled(false);
  animatorAbility->Init(enemyWalker);
  currentBehaviour = starting;
  // Listening starts before BeginBehaviour, so a target position raised while the behaviour begins
  // can already reach the walker.
  Listen(currentBehaviour);
  EnemyDisabler* disabler = enemyDisabler.Get();
  disableAI = disabler->OnDisableAI.Add([this] { DisableAbilities(); });
  enableAI = disabler->OnEnableAI.Add([this] { EnableAbilities().Forget(); });
  if (listenNoiseAbility) listenNoiseAbility->BeginAbility();
  if (killable) {
    // OnResurrect drops beResurrected before its wait, so an OnBeResurrected raised by SetIsAlive
    // would not set off a second resurrection.
    if (!killable->IsAlive()) {
      OnResurrect().Forget();
      killable->SetIsAlive(true);
    }
    killable->Init(ct);
  }
  if (auto* crouch = GetComponent<ICrouch>()) crouch->StartAbility();
  if (zoneDetector) {
    // Stays null unless the start place carries a ZoneWaypointData and has a ZoneTrigger among its
    // parents; the detector is told in either case.
    ZoneTrigger* zone = nullptr;
    if (place && place->gameObject().GetComponent<ZoneWaypointData>())
      zone = place->gameObject().GetComponentInParent<ZoneTrigger>(true);
    zoneDetector->ForceZone(zone);
  }
  co_await currentBehaviour->BeginBehaviour(animatorAbility, ct);
  if (IsDestroyed()) co_return;
  BeginDoorDetectors();
  ListenArrival();
  // False, since the behaviour was begun just above; true would begin it a second time.
  co_await EnableAbilities(false);
  if (IsDestroyed()) co_return;
  if (auto* enclosable = GetComponent<IEnclosableEnemy>()) enclosable->Enclose();
  catchingPlayer = false;
  seeingPlayer = false;
}

// The end handler asks whatever currentBehaviour is at the time of the event, not the behaviour
// passed in, so callers set currentBehaviour before this. Assigning replaces the subscription held
// before, which lets CatchPlayer call it again for the same behaviour.
void BasicAI::Listen(IEnemyBehaviour* behaviour) {
  if (!behaviour) return;
  behaviourTarget = behaviour->OnTargetNewPositionFound.Add([this](glm::vec3 p) { SetNewTargetPosition(p); });
  behaviourEnd = behaviour->OnEndBehaviour.Add([this] {
    if (currentBehaviour) Answer(currentBehaviour->DoOnEndState(ct)).Forget();
  });
  behaviourOpenEyes = behaviour->OnOpenEyes.Add([this] { OpenEyes(); });
  behaviourCloseEyes = behaviour->OnCloseEyes.Add([this] { CloseEyes(); });
}

void BasicAI::SetNewTargetPosition(glm::vec3 position) {
  if (!pathCalculator || !enemyWalker) return;
  enemyWalker->SetDestination(pathCalculator->CalculatePath(position), position);
}

// Uses the walker untested: StartAI refuses to start without one and OnResurrect checks before
// calling.
void BasicAI::ListenArrival() {
  destinationReached = enemyWalker->OnWalkingDestinationReached.Add([this] {
    if (currentBehaviour) Answer(currentBehaviour->DoOnTargetReached(ct)).Forget();
  });
}

void BasicAI::ListenHearing() {
  if (!listenNoiseAbility) return;
  hearNoise = listenNoiseAbility->OnHearNoise.Add([this](glm::vec3 p, Location l) { OnHearNoise(p, l).Forget(); });
  hearAlarm = listenNoiseAbility->OnHearAlarm.Add([this](glm::vec3 p, Location l) { OnHearAlarm(p, l).Forget(); });
}

// A false flag leaves that subscription as it is; it does not end it. OnSeeTargetPlayer passes
// (false, true) and then resets targetSeen itself, and OnLostTargetPlayer does the reverse, so the
// two events take turns.
void BasicAI::ListenSight(bool seen, bool lost) {
  if (!seeTarget) return;
  if (seen) targetSeen = seeTarget->OnTargetSeen.Add([this] { OnSeeTargetPlayer().Forget(); });
  if (lost) targetLost = seeTarget->OnTargetLost.Add([this] { OnLostTargetPlayer(); });
}

void BasicAI::ListenCatcher() {
  if (!playerCatcher) return;
  playerCatcher->BeginAbility();
  catchPlayer = playerCatcher->OnCatchPlayer.Add([this](Engine::Transform* at) { CatchPlayer(at).Forget(); });
}

void BasicAI::BeginDoorDetectors() {
  for (size_t i = 0; i < interactableDetectorAbilities.size(); ++i) {
    IEnemyInteractableDetector* detector = interactableDetectorAbilities[i];
    detector->BeginAbility();
    doorDetections[i] = detector->OnInteractionDetected.Add(
        [this](IInteractableByEnemy* interactable, glm::vec3 normal, bool open) {
          OnInteractionDetected(interactable, normal, open).Forget();
        });
  }
}

void BasicAI::StopDoorDetectors() {
  for (size_t i = 0; i < interactableDetectorAbilities.size(); ++i) {
    interactableDetectorAbilities[i]->StopAbility();
    doorDetections[i].Reset();
  }
}

Engine::Task<> BasicAI::EnableAbilities() { return EnableAbilities(true); }

// Undoes DisableAbilities. The behaviour and arrival subscriptions are not renewed because
// DisableAbilities leaves them in place. OpenEyes subscribes to the catcher and to sightings once
// more, which replaces those subscriptions and adds none. beginBehaviour is true after a
// suspension, which marked the behaviour finished, and false where the caller has just begun one.
Engine::Task<> BasicAI::EnableAbilities(bool beginBehaviour) {
  ListenHearing();
  ListenCatcher();
  ListenSight(true, true);
  OpenEyes();
  if (enemyWalker) enemyWalker->OnResurrect();
  if (auto* animatorAbility = animator.Get()) animatorAbility->Init(enemyWalker);
  BeginDoorDetectors();
  if (beginBehaviour && currentBehaviour) co_await currentBehaviour->BeginBehaviour(animator.Get(), ct);
}

// targetLost is dropped before CloseEyes stops the sight, so a loss raised by that stop would not
// be put to the behaviour being suspended. The hearing subscriptions end, but the listening
// ability itself is not stopped here. currentBehaviour stays set, so EnableAbilities can begin the
// same one again.
void BasicAI::DisableAbilities() {
  hearNoise.Reset();
  hearAlarm.Reset();
  if (playerCatcher) playerCatcher->StopAbility();
  catchPlayer.Reset();
  targetSeen.Reset();
  targetLost.Reset();
  StopDoorDetectors();
  CloseEyes();
  if (enemyWalker) enemyWalker->OnDie();
  if (currentBehaviour) currentBehaviour->SetBehaviourFinished();
}

void BasicAI::OpenEyes() {
  if (seeTarget) {
    seeTarget->BeginAbility();
    ListenSight(true, false);
  }
  ListenCatcher();
}

// Leaves targetLost alone: if a behaviour closes the eyes while the player is in view, a loss can
// still be reported. For the same reason OpenEyes renews only targetSeen.
void BasicAI::CloseEyes() {
  if (playerCatcher) {
    playerCatcher->StopAbility();
    catchPlayer.Reset();
  }
  if (seeTarget) {
    seeTarget->StopAbility();
    targetSeen.Reset();
  }
}

// Cancellation ends the wait with no change, so the initial Patrol is never taken for an answer.
// Example: patrol answers FollowPlayer and the behaviour changes; if another handler has switched
// to FollowPlayer meanwhile, the same answer does nothing.
Engine::Task<> BasicAI::Answer(Engine::Task<State> question) {
  State answer = State::Patrol;
  try {
    answer = co_await question;
  } catch (const Engine::OperationCanceled&) {
    co_return;
  }
  if (IsDestroyed() || !currentBehaviour) co_return;
  // Compared with the behaviour current now, which may have changed meanwhile.
  if (answer != currentBehaviour->MyState()) ChangeBehaviour(answer);
}

// seeingPlayer spans the time the question is open, not the whole time the player is in view. It
// keeps a second sighting out and makes CatchPlayer refuse. Answer absorbs cancellation, so the
// flag is cleared in that case too.
Engine::Task<> BasicAI::OnSeeTargetPlayer() {
  if (seeingPlayer || !currentBehaviour) co_return;
  seeingPlayer = true;
  OnPlayerSeen.Raise(this, EyesOrSelf()->Position());
  ListenSight(false, true);
  targetSeen.Reset();
  Engine::Task<> answered = Answer(currentBehaviour->DoOnSeePlayer(ct));
  co_await answered;
  if (IsDestroyed()) co_return;
  seeingPlayer = false;
}

// Sightings are listened to again before the question is asked, so one that comes during the wait
// is not missed.
void BasicAI::OnLostTargetPlayer() {
  targetLost.Reset();
  ListenSight(true, false);
  if (currentBehaviour) Answer(currentBehaviour->DoOnStopSeeingPlayer(ct)).Forget();
}

// Asks the follow behaviour itself instead of comparing the current state. Both hearing handlers
// use it to ignore sounds during a chase.
bool BasicAI::Following() const { return followPlayer && followPlayer->FollowingPlayer(); }

Engine::Task<> BasicAI::OnHearNoise(glm::vec3 position, Location location) {
  if (Following() || !currentBehaviour) co_return;
  Engine::Task<> answered = Answer(currentBehaviour->DoOnHearNoise(position, location, ct));
  co_await answered;
}

// Takes the steps of Answer inline, with log lines between them, so a change in how answers are
// handled has to be made in both places.
Engine::Task<> BasicAI::OnHearAlarm(glm::vec3 position, Location location) {
  if (Following() || !currentBehaviour) co_return;
  Engine::Debug::Log("ha llegado al BasicAI y llama DoOnAlarm");
  Engine::Debug::Log(fmt::format("{}: es el estado actual", StateName(currentBehaviour->MyState())));
  State answer = State::Patrol;
  try {
    Engine::Task<State> question = currentBehaviour->DoOnAlarm(position, location, ct);
    answer = co_await question;
  } catch (const Engine::OperationCanceled&) {
    co_return;
  }
  if (IsDestroyed() || !currentBehaviour || answer == currentBehaviour->MyState()) co_return;
  Engine::Debug::Log("Change Behaviour next behaviour state");
  ChangeBehaviour(answer);
}

// Does not compare with the current state: naming it again finishes and restarts the same
// behaviour. Answer filters equal states out beforehand for that reason.
void BasicAI::ChangeBehaviour(State state) {
  IEnemyBehaviour* next = GetBehaviourFromState(state);
  if (!next) {
    Engine::Debug::LogError(fmt::format("{}: no behaviour for state {}; the behaviour stays", Name(), StateName(state)));
    return;
  }
  // The subscriptions end before SetBehaviourFinished, so an OnEndBehaviour raised while the old
  // behaviour finishes cannot ask for another change from inside this one.
  if (currentBehaviour) {
    behaviourTarget.Reset();
    behaviourEnd.Reset();
    behaviourOpenEyes.Reset();
    behaviourCloseEyes.Reset();
    currentBehaviour->SetBehaviourFinished();
    if (debug)
      Engine::Debug::Log(fmt::format("{}: CHANGE BEHAVIOUR to {}", StateName(currentBehaviour->MyState()), StateName(state)));
  }
  currentBehaviour = next;
  Listen(currentBehaviour);
  currentBehaviour->BeginBehaviour(animator.Get(), ct).Forget();
}

// Refused while another catch runs or a sighting is being answered. The behaviour's subscriptions
// are dropped first, so it cannot set a new target, end or reopen the eyes during the catch. A
// killer on the enemy takes precedence over a stuner.
Engine::Task<> BasicAI::CatchPlayer(Engine::Transform* catchAt) {
  if (catchingPlayer || seeingPlayer) co_return;
  catchingPlayer = true;
  if (playerCatcher) playerCatcher->StopAbility();
  catchPlayer.Reset();
  behaviourTarget.Reset();
  behaviourEnd.Reset();
  behaviourOpenEyes.Reset();
  behaviourCloseEyes.Reset();
  EnemyAnimatorAbility* animatorAbility = animator.Get();
  if (animatorAbility) animatorAbility->SetTransformToCatchPlayer(catchAt);
  try {
    if (auto* killer = GetComponent<IEnemyPlayerKiller>()) {
      if (gameInputControllerManager)
        if (auto* scheme = gameInputControllerManager->GameInputController())
          if (auto* pause = scheme->PauseGameInputView()) pause->Hide(ct).Forget();
      // Abilities go off before the attack, so hearing, sight and door events cannot change the
      // behaviour while it plays.
      DisableAbilities();
      co_await killer->Kill(animatorAbility, EyesOrSelf()->Position(), ct);
    } else {
      if (auto* stuner = GetComponentInChildren<IEnemyPlayerStuner>()) co_await stuner->StunPlayer(catchAt, ct);
      if (IsDestroyed()) co_return;
      // The stun did not disable the abilities or finish the behaviour, so restoring its
      // subscriptions is enough and nothing is begun again.
      Listen(currentBehaviour);
    }
  } catch (const Engine::OperationCanceled&) {
  }
  if (IsDestroyed()) co_return;
  // Cleared however the catch ended, or the enemy would never catch again.
  catchingPlayer = false;
  ListenCatcher();
}

// One interaction runs at a time. Hearing is off meanwhile, so a noise cannot redirect the enemy
// halfway through. A running enemy is not halted, and IsRunning is read again afterwards because
// the pace may have changed during the wait.
Engine::Task<> BasicAI::OnInteractionDetected(IInteractableByEnemy* interactable, glm::vec3 hitNormal, bool) {
  EnemyAnimatorAbility* animatorAbility = animator.Get();
  if (!animatorAbility || !enemyWalker || !enemyInteractor || enemyInteractor->Interacting()) co_return;
  if (!enemyWalker->IsRunning()) animatorAbility->StopToInteract();
  if (listenNoiseAbility) listenNoiseAbility->StopAbility();
  try {
    Engine::Task<> interaction = enemyInteractor->Interact(interactable, hitNormal, ct);
    co_await interaction;
  } catch (const Engine::OperationCanceled&) {
    co_return;
  }
  if (IsDestroyed()) co_return;
  if (listenNoiseAbility) listenNoiseAbility->BeginAbility();
  if (!enemyWalker->IsRunning()) animatorAbility->StartWalking();
}

// The closing loop also stops abilities this controller holds no pointer to. The catcher has
// already been stopped by DisableAbilities, so StopAbility must tolerate repeated calls.
void BasicAI::StopAI() {
  if (currentBehaviour) {
    currentBehaviour->SetBehaviourFinished();
    behaviourTarget.Reset();
    behaviourEnd.Reset();
    behaviourOpenEyes.Reset();
    behaviourCloseEyes.Reset();
  }
  DisableAbilities();
  if (auto* animatorAbility = animator.Get()) animatorAbility->StopWalking();
  for (IAbility* ability : gameObject().GetComponents<IAbility>()) ability->StopAbility();
}

// The eyes close before patrol begins, so an OnOpenEyes raised by the patrol behaviour still takes
// effect. An enemy already patrolling starts its patrol over.
void BasicAI::GoBlind() {
  CloseEyes();
  ChangeBehaviour(State::Patrol);
}

void BasicAI::SetZone(ILocationTrigger* zone) {
  if (zoneDetector) zoneDetector->ForceZone(zone);
}

// beKilled and beResurrected take turns: each handler drops its own subscription and makes the
// other, so a repeated kill event does not run this twice.
void BasicAI::OnDie() {
  beKilled.Reset();
  if (killable) beResurrected = killable->OnBeResurrected.Add([this] { OnResurrect().Forget(); });
  StopAI();
  if (enemyWalker) enemyWalker->OnDie();
}

// The body is placed and the animator reset before the wait; patrol and the abilities follow after
// it. Patrol is begun by ChangeBehaviour, hence the false passed to EnableAbilities. A cancelled
// wait leaves both undone.
Engine::Task<> BasicAI::OnResurrect() {
  if (killable) beKilled = killable->OnBeKilled.Add([this] { OnDie(); });
  beResurrected.Reset();
  if (enemyWalker)
    if (auto* at = ragdolResurrectTransform.Get()) enemyWalker->MoveToTransformInstant(*at);
  if (auto* animatorAbility = animator.Get()) animatorAbility->OnResurrect();
  if (enemyWalker) ListenArrival();
  try {
    co_await timeAdapter->Delay(500, ct);
  } catch (const Engine::OperationCanceled&) {
    co_return;
  }
  if (IsDestroyed()) co_return;
  ChangeBehaviour(State::Patrol);
  co_await EnableAbilities(false);
}

// Lists the authored fields alone; the pointers to the enemy's other parts are filled by
// FindCollaborators in Awake.
void BasicAI::Reflect(Engine::TypeBuilder<BasicAI>& t) {
  t.Field("beginWithState", &BasicAI::beginWithState)
      .Field("animator", &BasicAI::animator)
      .Field("enemyDisabler", &BasicAI::enemyDisabler)
      .Field("stateTransitions", &BasicAI::stateTransitions)
      .Field("ragdolResurrectTransform", &BasicAI::ragdolResurrectTransform)
      .Field("debug", &BasicAI::debug);
}

// Taking BasicAI as its base gives this type the same authored fields without listing them again.
void MainEnemyAI::Reflect(Engine::TypeBuilder<MainEnemyAI>& t) { t.Base<BasicAI>(); }

BRASK_REGISTER_COMPONENT(BasicAI);
BRASK_REGISTER_COMPONENT(MainEnemyAI);
// EnemyDisabler is defined wholly in its header, so its registration is placed here, beside the
// controller that listens to it.
BRASK_REGISTER_COMPONENT(EnemyDisabler);

}  // namespace Orvalis::Game::IA
