/*
 * Lets a test stand in for everything around an enemy's controller: the test writes plain public
 * fields that the getters hand back, the code under test calls the interface, and the test then
 * reads counters or recorded lists. Player, movement, audio and noise doubles are plain objects,
 * while senses, catcher, killable and behaviours are components or enemy behaviours to be added to
 * a game object. The behaviour doubles count a call first and then mostly hand it to
 * EnemyBehaviour, so the answers still come from the shared base. Nothing here resets a counter or
 * list, so a test that checks a second phase must compare with earlier values or clear them
 * itself.
 */
#pragma once
// Stand-ins for the enemy parts and services built by later subsystems: a player whose life and
// zone the test sets, senses and a catcher the test triggers, a killable the test kills and
// brings back, and behaviours for the states other than Patrol that answer from the table and
// count what the controller asks them.
#include <string>
#include <vector>

#include "ai/behaviours/EnemyBehaviour.h"
#include "ai/behaviours/IEnemyFollowPlayerBehaviour.h"
#include "ai/behaviours/IEnemyStateBehaviours.h"
#include "ai/catch/IEnemyPlayerCatcher.h"
#include "ai/damage/IKillable.h"
#include "ai/senses/IEnemyListenNoiseAbility.h"
#include "ai/senses/IEnemySeeTarget.h"
#include "platform/async/TaskCompletionSource.h"
#include "platform/core/math/AnimationCurve.h"
#include "platform/core/Component.h"
#include "platform/core/Transform.h"
#include "core/services/IAudioProvider.h"
#include "core/services/INoiseManager.h"
#include "player/IPlayer.h"
#include "player/movement/IPlayerMovement.h"

namespace Orvalis::Testing {

namespace IA = Game::IA;

// A body for the player double: the character controller enemies measure to.
class EnemyTestMovement final : public Game::Player::IPlayerMovement {
 public:
  // Borrowed, never deleted here; CharacterController() returns null until the test points this at
  // a controller.
  Engine::CharacterController* body = nullptr;
  void Move(Orvalis::Utils::BidimensionalInput) override {}
  void StopMovement() override {}
  // Stays true even after SetCanMove(false), because that setter drops its value; the player
  // double's own CanMove() is the one that remembers.
  bool CanMove() const override { return true; }
  void SetCanMove(bool) override {}
  float Speed() const override { return 0.0f; }
  void SetSpeed(float) override {}
  void SetSpeedModifier(float) override {}
  Engine::CharacterController* CharacterController() const override { return body; }
  // Null whatever the player double holds: a zone set by the test is reached only through
  // EnemyTestPlayer::ZoneDetector().
  IA::IZoneDetector* ZoneDetector() const override { return nullptr; }
  void SetCharacterControllerPositionAndRotation(glm::vec3, glm::vec3) override {}
  void SetCharaterHeightAndStepOffset(float, float) override {}
};

// Mixes settable answers with fixed ones: the move and look setters store their value, item parts
// are always null, and most actions do nothing. All pointers are borrowed, so what they point to
// must outlive the player's use.
class EnemyTestPlayer final : public Game::Player::IPlayer {
 public:
  bool alive = true;
  IA::IZoneDetector* zoneDetector = nullptr;
  IA::ITarget* target = nullptr;
  Game::Player::IPlayerMovement* movement = nullptr;
  Game::Player::IPlayerCamera* camera = nullptr;
  bool canMove = true, canLook = true, standing = true, canStandup = true, catchable = true;
  // Free, Stun and JumpScare each bump their own counter; of the three, only JumpScare changes
  // other state.
  int frees = 0, stuns = 0, jumpScares = 0;

  Game::Player::IPlayerCamera* PlayerCamera() const override { return camera; }
  Game::Player::IPlayerMovement* PlayerMovement() const override { return movement; }
  Game::Player::IPlayerAnimator* playerAnimator() const override { return nullptr; }
  Game::Player::IItemsGrabber* ItemsGrabber() const override { return nullptr; }
  Game::Player::IItemsSelector* ItemsSelector() const override { return nullptr; }
  Game::Player::IItemsInteractor* ItemsInteractor() const override { return nullptr; }
  Game::Player::IItemsCrafter* ItemsCrafter() const override { return nullptr; }
  Game::Player::IWeaponsRecharger* WeaponsRecharger() const override { return nullptr; }
  bool CanMove() const override { return canMove; }
  void SetCanMove(bool value) override { canMove = value; }
  bool CanLook() const override { return canLook; }
  void SetCanLook(bool value) override { canLook = value; }
  bool IsStanding() const override { return standing; }
  bool Alive() const override { return alive; }
  float Speed() const override { return 0.0f; }
  void SetHeightModifier(float) override {}
  IA::IZoneDetector* ZoneDetector() const override { return zoneDetector; }
  IA::ITarget* TargetBehaviour() const override { return target; }
  // Always null, so code that needs the player's place has to get it from the target or from the
  // movement's character controller.
  Engine::Transform* PlayerTransform() const override { return nullptr; }
  Engine::Task<> Spawn(Engine::Transform*, bool, Engine::CancellationToken) override { return {}; }
  Engine::Task<> StandUp(Engine::CancellationToken) override { return {}; }
  Engine::Task<> BendDown(Engine::CancellationToken) override { return {}; }
  bool CanStandup() const override { return canStandup; }
  Engine::Task<> MoveTo(std::vector<Engine::Transform*>, Engine::CancellationToken) override { return {}; }
  Engine::Task<> MoveTo(glm::vec3, float, Engine::AnimationCurve, Engine::CancellationToken) override { return {}; }
  void Teleport(Engine::Transform*) override {}
  Engine::Task<> LookAt(glm::vec3, Engine::CancellationToken) override { return {}; }
  // The player is dead as soon as this call returns, without waiting on the task. It is the only
  // method here that clears `alive`: GetHit and ForceDeath leave it set, and Reset does not
  // restore it, so a test that goes on afterwards must set it back.
  Engine::Task<> JumpScare(glm::vec3, Engine::CancellationToken) override {
    ++jumpScares;
    alive = false;
    return {};
  }
  void GetHit() override {}
  void Reset() override {}
  int catches = 0;
  // Counts the catch but leaves `canMove` and `catchable` as they were, so a second catch is still
  // allowed unless the test clears `catchable`.
  void Catch(Engine::Transform*, glm::vec3) override { ++catches; }
  void Free() override { ++frees; }
  void RestoreFall() override {}
  void ForceDeath() override {}
  void Stun() override { ++stuns; }
  bool CanBeCatched() const override { return catchable; }
  // Drops the value, so CanBeCatched() keeps giving what the test wrote in `catchable`, whatever
  // the code under test asks for.
  void SetCanBeCatched(bool) override {}
};

// Counts its switches; the test raises its events.
class FakeSight final : public Engine::Component, public IA::IEnemySeeTarget {
 public:
  // These count calls, not changes: two BeginAbility calls in a row give begun = 2 while `open`
  // simply stays true.
  int begun = 0, stopped = 0;
  bool open = false;
  void BeginAbility() override {
    ++begun;
    open = true;
  }
  void StopAbility() override {
    ++stopped;
    open = false;
  }
  Engine::Transform* OriginPoint() const override { return &transform(); }
  // True for as long as the ability is switched on, with no distance, angle or ray involved;
  // sightings themselves come from events the test raises.
  bool SeeTarget() const override { return open; }
};

// Unlike the sight double it keeps no on/off flag, so whether hearing is on has to be judged from
// the two counters.
class FakeHearing final : public Engine::Component, public IA::IEnemyListenNoiseAbility {
 public:
  int begun = 0, stopped = 0;
  void BeginAbility() override { ++begun; }
  void StopAbility() override { ++stopped; }
};

class FakeCatcher final : public Engine::Component, public IA::IEnemyPlayerCatcher {
 public:
  int begun = 0, stopped = 0;
  void BeginAbility() override { ++begun; }
  void StopAbility() override { ++stopped; }
  // Not counted, so `stopped` tells only of StopAbility calls.
  void DisableAbility() override {}
};

// Life changes by two routes: SetIsAlive alters the flag silently, while Kill and Resurrect also
// raise the event that listeners react to. A test of the controller's reaction needs the second
// route.
class FakeKillable final : public Engine::Component, public IA::IKillable {
 public:
  bool alive = true;
  int inits = 0;
  bool IsAlive() const override { return alive; }
  void SetIsAlive(bool value) override { alive = value; }
  // Counts the call only; a killable that was dead before Init is still dead after it.
  void Init(Engine::CancellationToken) override { ++inits; }
  bool CanBeKilled() const override { return true; }
  void SetCanBeKilled(bool) override {}
  // Completes at once without clearing `alive` or raising OnBeKilled, so neither form of Die ends
  // this double's life.
  Engine::Task<> Die(bool, float) override { return Engine::Task<>::CompletedTask(); }
  void Die(bool) override {}
  // The flag is cleared before the event is raised, so a handler that asks IsAlive() already gets
  // false. There is no guard for a repeated call: killing twice raises the event twice.
  void Kill() {
    alive = false;
    OnBeKilled.Raise();
  }
  // Same order as Kill: handlers of the event already see IsAlive() as true.
  void Resurrect() {
    alive = true;
    OnBeResurrected.Raise();
  }
};

// A behaviour of one state that answers from the transition table and counts the controller's
// calls; `follow` is what FollowingPlayer reads.
template <IA::State S, class Contract>
class CountingBehaviour final : public IA::EnemyBehaviour, public Contract {
 public:
  int begun = 0, finished = 0, reached = 0, noises = 0;
  // When set, a sighting is answered only once the test completes `sightAnswer`.
  bool holdSight = false;
  // Replaced at every held sighting, so the test must complete it after the controller has asked,
  // not before.
  Engine::TaskCompletionSource<IA::State> sightAnswer;
  // Gives the base the state this instance stands for; FakeRest and FakeGoToCheck share all this
  // code and differ in S and the contract.
  void Awake() override { myState = S; }
  // `holdSight` is read at the moment of the call, so clearing it later does not release an answer
  // already pending. With two held sightings in a row, completing `sightAnswer` answers only the
  // second. The held path ignores the token, so cancelling does not end the wait by itself.
  Engine::Task<IA::State> DoOnSeePlayer(Engine::CancellationToken token) override {
    if (!holdSight) return EnemyBehaviour::DoOnSeePlayer(token);
    sightAnswer = {};
    return sightAnswer.Task();
  }
  Engine::Task<> BeginBehaviour(IA::IEnemyAnimator* animator, Engine::CancellationToken token) override {
    ++begun;
    return EnemyBehaviour::BeginBehaviour(animator, token);
  }
  // Only counts; unlike BeginBehaviour it passes nothing on to the base.
  void SetBehaviourFinished() override { ++finished; }
  Engine::Task<IA::State> DoOnTargetReached(Engine::CancellationToken token) override {
    ++reached;
    return EnemyBehaviour::DoOnTargetReached(token);
  }
  Engine::Task<IA::State> DoOnHearNoise(glm::vec3 p, IA::Location l, Engine::CancellationToken token) override {
    ++noises;
    return EnemyBehaviour::DoOnHearNoise(p, l, token);
  }
};

class FakeFollow final : public IA::EnemyBehaviour, public IA::IEnemyFollowPlayerBehaviour {
 public:
  int begun = 0, finished = 0;
  // Set by the test alone: beginning or finishing the behaviour does not change it, so `begun` can
  // be 1 while FollowingPlayer() is still false.
  bool following = false;
  void Awake() override {
    myState = IA::State::FollowPlayer;
    // Marks this double as aggressive, which CountingBehaviour does not do for its states.
    isAgressiveBehaviour = true;
  }
  bool FollowingPlayer() const override { return following; }
  Engine::Task<> BeginBehaviour(IA::IEnemyAnimator* animator, Engine::CancellationToken token) override {
    ++begun;
    return EnemyBehaviour::BeginBehaviour(animator, token);
  }
  void SetBehaviourFinished() override { ++finished; }
};

// Records the sounds played (by name and, for 3D ones, where) and the 3D sounds stopped.
class EnemyTestAudio final : public Game::Audio::IAudioProvider {
 public:
  // Filled by position from brace lists, so the order of the fields matters: {n} is a plain sound,
  // {n, t} one on a transform, {n, nullptr, p} one at a point. A transform's position is not
  // copied, so `position` stays zero for those.
  struct Played {
    std::string name;
    Engine::Transform* at = nullptr;
    glm::vec3 position{0.0f};
  };
  // In order of play; stopping a sound adds to `stopped` or `stoppedAllOf` and removes nothing
  // here.
  std::vector<Played> played;
  std::vector<std::string> stopped;
  std::vector<Engine::Transform*> stoppedAllOf;
  using Result = std::shared_ptr<Game::Audio::IAudioResult>;
  Result PlaySound(const std::string& n, float, float, float) override { return Record({n}); }
  Result PlaySound(const std::string& n) override { return Record({n}); }
  Result Play3DSoundAtTransform(const std::string& n, Engine::Transform* t, float, float, float) override {
    return Record({n, t});
  }
  Result Play3DSoundFollowingTransform(const std::string& n, Engine::Transform* t, float, float, float) override {
    return Record({n, t});
  }
  Result Play3DSoundFollowingTransform(const std::string& n, Engine::Transform* t) override { return Record({n, t}); }
  // Keeps the name but not the transform, so a test cannot tell from `stopped` which object's
  // sound ended.
  Result Stop3DSoundOfTransform(const std::string& n, Engine::Transform*) override {
    stopped.push_back(n);
    return nullptr;
  }
  Result Play3DSoundAtTransform(const std::string& n, Engine::Transform* t) override { return Record({n, t}); }
  Result Play3DSoundAtPosition(const std::string& n, glm::vec3 p, float, float, float) override {
    return Record({n, nullptr, p});
  }
  Result Play3DSoundAtPosition(const std::string& n, glm::vec3 p) override { return Record({n, nullptr, p}); }
  std::shared_ptr<Game::Audio::IGetMixer> GetSfxMixer() override { return nullptr; }
  std::shared_ptr<Game::Audio::IGetMixer> GetMusicMixer() override { return nullptr; }
  void PauseSound() override {}
  void PauseMusic() override {}
  void UnPauseSound() override {}
  void UnPauseMusic() override {}
  void PauseEverything() override {}
  void UnpauseEverything() override {}
  void StopAll() override {}
  // Not recorded: `stopped` holds only sounds ended through Stop3DSoundOfTransform.
  void StopSound(const std::string&) override {}
  void StopSoundWithFade(const std::string&, float) override {}
  void StopAll3DSoundOfTransform(Engine::Transform* t) override { stoppedAllOf.push_back(t); }
  void SetNormalPostEffects() override {}
  void SetHiddenPostEffects() override {}
  void SetPausedPostEffects() override {}
  void SetNoPausedPostEffects() override {}
  void MuteMusic() override {}
  void UnMuteMusic() override {}
  void MuteSound() override {}
  void UnMuteSound() override {}
  void SetMusicVolume(float) override {}
  void SetSoundVolume(float) override {}

 private:
  // Every play call ends here, so an empty name leaves no entry in `played` whichever overload was
  // used. The result is always null, and callers must cope with having no handle to the sound.
  Result Record(Played p) {
    if (!p.name.empty()) played.push_back(std::move(p));
    return nullptr;
  }
};

class EnemyTestNoise final : public Game::Audio::INoiseManager {
 public:
  std::vector<std::pair<glm::vec3, Game::Audio::NoiseIntensity>> noises;
  // Stays false after SetSilentMode(true), and noises go on being recorded.
  bool SilentMode() const override { return false; }
  void SetSilentMode(bool) override {}
  // The float is dropped, so both overloads leave the same kind of entry, and a test can check
  // only place and intensity.
  void AddNoise(glm::vec3 p, Game::Audio::NoiseIntensity i, float) override { noises.emplace_back(p, i); }
  void AddNoise(glm::vec3 p, Game::Audio::NoiseIntensity i) override { noises.emplace_back(p, i); }
  void SetToSilence() override {}
};

using FakeRest = CountingBehaviour<IA::State::Rest, IA::IEnemyRestBehaviour>;
using FakeGoToCheck = CountingBehaviour<IA::State::GoToCheckLocation, IA::IEnemyGoToCheckLocationBehaviour>;

}  // namespace Orvalis::Testing
