#pragma once
// One state of an enemy's state machine. The controller begins the current behaviour, asks it
// every question (each answer is the state the enemy must be in next) and finishes it when another
// behaviour takes over. A behaviour reports a new place to walk to, its end, and requests to open
// or close the enemy's eyes through its four events.
#include <glm/vec3.hpp>

#include "ai/controller/State.h"
#include "core/services/Location.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/core/Event.h"

namespace Orvalis::Game::IA {

class IEnemyAnimator;

class IEnemyBehaviour {
 public:
  virtual ~IEnemyBehaviour() = default;
  virtual State MyState() const = 0;
  // Hiding places let an enemy use them only while its current behaviour is aggressive.
  virtual bool IsAgressiveBehaviour() const = 0;

  Engine::Event<glm::vec3> OnTargetNewPositionFound;
  Engine::Event<> OnEndBehaviour;
  Engine::Event<> OnOpenEyes;
  Engine::Event<> OnCloseEyes;

  // Stores one row of the enemy's transition table.
  virtual void SetOnTransition(IA::Transition transition, State state) = 0;
  virtual Engine::Task<> BeginBehaviour(IEnemyAnimator* animator, Engine::CancellationToken token) = 0;
  // The behaviour is no longer current.
  virtual void SetBehaviourFinished() = 0;
  virtual Engine::Task<State> DoOnTargetReached(Engine::CancellationToken token) = 0;
  virtual Engine::Task<State> DoOnSeePlayer(Engine::CancellationToken token) = 0;
  virtual Engine::Task<State> DoOnStopSeeingPlayer(Engine::CancellationToken token) = 0;
  virtual Engine::Task<State> DoOnAlarm(glm::vec3 position, Location location, Engine::CancellationToken token) = 0;
  virtual Engine::Task<State> DoOnEndState(Engine::CancellationToken token) = 0;
  virtual Engine::Task<State> DoOnHearNoise(glm::vec3 position, Location location,
                                            Engine::CancellationToken token) = 0;
  virtual Engine::Task<State> DoOnCure(Engine::CancellationToken token) = 0;
  virtual Engine::Task<> ForceEndBehaviour() = 0;
};

}  // namespace Orvalis::Game::IA
