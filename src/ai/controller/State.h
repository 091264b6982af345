#pragma once
// The states of an enemy's state machine (each behaviour serves one), the transitions between them
// and one row of an enemy's transition table.
#include <cstdint>

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Orvalis::Game::IA {

enum class State : std::int32_t {
  Patrol = 0,
  FollowPlayer = 1,
  GoToCheckLocation = 2,
  AggressiveGoToCheckLocation = 3,
  LookForPlayer = 4,
  Rest = 5,
  InDrugs = 6,
};

enum class Transition : std::int32_t {
  SeePlayer = 0,
  StopSeeingPlayer = 1,
  HearNoise = 2,
  Alarm = 3,
  TargetReached = 4,
  EndState = 5,
  Cure = 6,
};

// In state FromState, on Transition, go to ToState.
struct StateTransitionState {
  State FromState = State::Patrol;
  IA::Transition Transition = IA::Transition::SeePlayer;
  State ToState = State::Patrol;

  template <class T>
  static void Reflect(Engine::TypeBuilder<T>& t) {
    t.Field("FromState", &StateTransitionState::FromState)
        .Field("Transition", &StateTransitionState::Transition)
        .Field("ToState", &StateTransitionState::ToState);
  }
};

}  // namespace Orvalis::Game::IA
