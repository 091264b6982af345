/*
 * Records the start, stop and ability calls made on an enemy and gives canned answers to the rest,
 * so a test can check the order of those calls across several objects. A test points the doubles
 * at one journal, sets the fields that hold the answers, runs the flow and then reads the fields
 * back. Starts finish at once unless the test holds them, in which case it decides when the flow
 * may go on. Calls outside the journal leave no trace there, so their absence from it proves
 * nothing.
 */
#pragma once
// Stand-ins for an enemy's parts as the game flow sees them: a controller that is also its
// behaviour and killable part, and a killer that is also the catcher. Both write what they are
// asked into a shared journal as "<object> <call>".
#include <string>
#include <vector>

#include "ai/IAI.h"
#include "ai/behaviours/IEnemyBehaviour.h"
#include "ai/catch/IEnemyPlayerCatcher.h"
#include "ai/catch/IEnemyPlayerKiller.h"
#include "ai/controller/IEnemyStatePosition.h"
#include "ai/damage/IKillable.h"
#include "platform/async/TaskCompletionSource.h"
#include "platform/core/Component.h"

namespace Orvalis::Testing {

class FakeEnemyAI final : public Engine::Component,
                          public Game::IA::IAI,
                          public Game::IA::IEnemyBehaviour,
                          public Game::IA::IKillable {
 public:

  // Not owned, so the vector must outlive the calls. While this is null, calls still work but go
  // unrecorded.
  std::vector<std::string>* journal = nullptr;
  bool holdStarts = false;  // a start then ends when the test completes `pendingStart`
  // Replaced on each held start, so complete it after the start has been called; an earlier
  // completion reaches a source nobody waits for.
  Engine::TaskCompletionSource<> pendingStart;
  bool alive = true;
  // The answer of MyState() and of every DoOn handler, so a handler asks for no change unless the
  // test sets another state first.
  Game::IA::State state = Game::IA::State::Patrol;
  // Written only by the StartAI that takes an entry. Patrol is also the initial value, so check
  // `startedAt` or the journal to tell that an entry was used.
  Game::IA::State startedInState = Game::IA::State::Patrol;
  Engine::Transform* startedAt = nullptr;
  Engine::CancellationToken token;

  Engine::Task<> StartAI(Engine::CancellationToken t) override {
    Write("StartAI");
    alive = true;
    return Started(t);
  }
  Engine::Task<> StartAI(Game::IA::IEnemyStatePosition& entry, Engine::CancellationToken t) override {
    Write("StartAI entry");
    startedInState = entry.State();
    startedAt = entry.BeginInTransform();
    alive = true;
    return Started(t);
  }
  void StopAI() override { Write("StopAI"); }
  void GoBlind() override {}
  void SetZone(Game::IA::ILocationTrigger*) override {}
  glm::vec3 Position() const override { return {}; }
  bool SeePlayer() const override { return false; }
  Game::IA::IEnemyBehaviour* EnemyBehaviour() const override { return const_cast<FakeEnemyAI*>(this); }
  Game::IA::State MyState() const override { return state; }
  bool IsAgressiveBehaviour() const override { return false; }
  void SetOnTransition(Game::IA::Transition, Game::IA::State) override {}
  Engine::Task<> BeginBehaviour(Game::IA::IEnemyAnimator*, Engine::CancellationToken) override { return {}; }
  void SetBehaviourFinished() override {}
  Engine::Task<Game::IA::State> DoOnTargetReached(Engine::CancellationToken) override { return Answer(); }
  Engine::Task<Game::IA::State> DoOnSeePlayer(Engine::CancellationToken) override { return Answer(); }
  Engine::Task<Game::IA::State> DoOnStopSeeingPlayer(Engine::CancellationToken) override { return Answer(); }
  Engine::Task<Game::IA::State> DoOnAlarm(glm::vec3, Game::IA::Location, Engine::CancellationToken) override {
    return Answer();
  }
  Engine::Task<Game::IA::State> DoOnEndState(Engine::CancellationToken) override { return Answer(); }
  Engine::Task<Game::IA::State> DoOnHearNoise(glm::vec3, Game::IA::Location, Engine::CancellationToken) override {
    return Answer();
  }
  Engine::Task<Game::IA::State> DoOnCure(Engine::CancellationToken) override { return Answer(); }
  Engine::Task<> ForceEndBehaviour() override { return {}; }
  bool IsAlive() const override { return alive; }
  void SetIsAlive(bool value) override { alive = value; }
  void Init(Engine::CancellationToken) override {}
  bool CanBeKilled() const override { return true; }
  void SetCanBeKilled(bool) override {}
  // Completes without touching `alive` or the journal; a test that needs a dead enemy sets `alive`
  // itself.
  Engine::Task<> Die(bool, float) override { return Engine::Task<>::CompletedTask(); }
  void Die(bool) override {}

 private:
  Engine::Task<Game::IA::State> Answer() const { return Engine::Task<Game::IA::State>::FromResult(state); }
  Engine::Task<> Started(Engine::CancellationToken t) {
    // Kept before the hold check, so a test can inspect the token of a start that is still
    // pending.
    token = t;
    if (!holdStarts) return {};
    // A fresh source for each start, otherwise a second held start would get a task the test had
    // already completed.
    pendingStart = {};
    return pendingStart.Task();
  }
  void Write(const std::string& call) {
    if (journal) journal->push_back(Name() + " " + call);
  }
};

class FakeEnemyKiller final : public Engine::Component,
                              public Game::IA::IEnemyPlayerKiller,
                              public Game::IA::IEnemyPlayerCatcher {
 public:

  std::vector<std::string>* journal = nullptr;

  void DisableAbility() override { Write("DisableAbility"); }
  void BeginAbility() override { Write("BeginAbility"); }
  void StopAbility() override { Write("StopAbility"); }
  // Ends at once and writes nothing; only the three ability calls reach the journal.
  Engine::Task<> Kill(Game::IA::IEnemyAnimator*, glm::vec3, Engine::CancellationToken) override { return {}; }

 private:
  void Write(const std::string& call) {
    if (journal) journal->push_back(Name() + " " + call);
  }
};

}  // namespace Orvalis::Testing
