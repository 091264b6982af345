/*
 * Answers an enemy's events by looking up the next state in a table that each behaviour holds for
 * itself. SetOnTransition fills the table and the DoOn methods read it through GetNextState, so a
 * derived class can add its side effects and then call the base for the answer. Apart from
 * DoOnAlarm, these answers are tasks that are already complete. The registrations at the end give
 * the states and transitions their names.
 */
#include "ai/behaviours/EnemyBehaviour.h"

#include <fmt/format.h>

#include "platform/core/Debug.h"
#include "platform/reflection/Reflection.h"

namespace Orvalis::Game::IA {

void EnemyBehaviour::SetOnTransition(IA::Transition transition, State state) {
  // emplace leaves an existing row untouched and returns it, so the overwrite below has to be
  // explicit. SeePlayer set to FollowPlayer and then to Rest ends as Rest.
  auto [row, added] = transitionToStateDictionary.emplace(transition, state);
  if (added) return;
  Engine::Debug::LogWarning(fmt::format("{}: two transition rows from state {} on transition {}; the later one is used",
                                        Name(), static_cast<int>(myState), static_cast<int>(transition)));
  row->second = state;
}

State EnemyBehaviour::GetNextState(IA::Transition transition) const {
  // Uses find rather than operator[], so asking about a missing row doesn't insert one. A caller
  // can't tell the Patrol fallback from a row that names Patrol.
  auto row = transitionToStateDictionary.find(transition);
  return row == transitionToStateDictionary.end() ? State::Patrol : row->second;
}

Engine::Task<> EnemyBehaviour::BeginBehaviour(IEnemyAnimator* animator, Engine::CancellationToken) {
  enemyAnimator = animator;
  return Engine::Task<>::CompletedTask();
}

Engine::Task<State> EnemyBehaviour::DoOnTargetReached(Engine::CancellationToken) {
  return Engine::Task<State>::FromResult(GetNextState(IA::Transition::TargetReached));
}

Engine::Task<State> EnemyBehaviour::DoOnSeePlayer(Engine::CancellationToken) {
  return Engine::Task<State>::FromResult(GetNextState(IA::Transition::SeePlayer));
}

Engine::Task<State> EnemyBehaviour::DoOnStopSeeingPlayer(Engine::CancellationToken) {
  return Engine::Task<State>::FromResult(GetNextState(IA::Transition::StopSeeingPlayer));
}

Engine::Task<State> EnemyBehaviour::DoOnAlarm(glm::vec3 position, Location location, Engine::CancellationToken token) {
  // The call is virtual, so a derived class's reaction to the noise runs before the answer. With
  // HearNoise leading to GoToCheckLocation and Alarm to AggressiveGoToCheckLocation, the result is
  // the latter.
  Engine::Task<State> noise = DoOnHearNoise(position, location, token);
  co_await noise;
  co_return GetNextState(IA::Transition::Alarm);
}

Engine::Task<State> EnemyBehaviour::DoOnEndState(Engine::CancellationToken) {
  return Engine::Task<State>::FromResult(GetNextState(IA::Transition::EndState));
}

Engine::Task<State> EnemyBehaviour::DoOnHearNoise(glm::vec3, Location, Engine::CancellationToken) {
  return Engine::Task<State>::FromResult(GetNextState(IA::Transition::HearNoise));
}

Engine::Task<State> EnemyBehaviour::DoOnCure(Engine::CancellationToken) {
  return Engine::Task<State>::FromResult(GetNextState(IA::Transition::Cure));
}

Engine::Task<> EnemyBehaviour::ForceEndBehaviour() {
  OnEndBehaviour.Raise();
  return Engine::Task<>::CompletedTask();
}

// A state added to the enum needs an entry here to have a registered name.
BRASK_REGISTER_ENUM(State, {{"Patrol", State::Patrol},
                            {"FollowPlayer", State::FollowPlayer},
                            {"GoToCheckLocation", State::GoToCheckLocation},
                            {"AggressiveGoToCheckLocation", State::AggressiveGoToCheckLocation},
                            {"LookForPlayer", State::LookForPlayer},
                            {"Rest", State::Rest},
                            {"InDrugs", State::InDrugs}});
BRASK_REGISTER_ENUM(Transition, {{"SeePlayer", Transition::SeePlayer},
                                 {"StopSeeingPlayer", Transition::StopSeeingPlayer},
                                 {"HearNoise", Transition::HearNoise},
                                 {"Alarm", Transition::Alarm},
                                 {"TargetReached", Transition::TargetReached},
                                 {"EndState", Transition::EndState},
                                 {"Cure", Transition::Cure}});

}  // namespace Orvalis::Game::IA
