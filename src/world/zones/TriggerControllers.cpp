/*
 * Passes a zone's enter, cancel and exit on to the consequence components of the same object.
 * Conditions gate two levels separately: CanTriggerEnter and CanTriggerExit speak for the
 * controller, CanDoConsecuence for a single consequence. The Do methods don't test the
 * controller's own conditions, so the caller has to ask first. Consequences are started detached,
 * so a returned task says nothing about whether they have finished.
 */
#include "world/zones/TriggerControllers.h"

#include "core/views/ShowViewCondition.h"
#include "platform/core/GameObject.h"
#include "platform/reflection/Reflection.h"
#include "world/zones/OnTriggerEvents.h"

namespace Orvalis::Game::Environment {

Engine::Task<> OnTriggerEnterController::DoEnter(Engine::CancellationToken token) {
  for (ITriggerEnterConsecuence* consequence : gameObject().GetComponents<ITriggerEnterConsecuence>())
    if (consequence->CanDoConsecuence()) consequence->DOConsecuence(token).Forget();
  return {};
}

// Conditions are read now and not remembered from DoEnter. A consequence that ran on entry is
// passed over if its conditions no longer hold, and one that never ran may be cancelled, so
// DOCancel has to cope without an earlier DOConsecuence.
Engine::Task<> OnTriggerEnterController::DoCancel(Engine::CancellationToken token) {
  for (ITriggerEnterConsecuence* consequence : gameObject().GetComponents<ITriggerEnterConsecuence>())
    if (consequence->CanDoConsecuence()) consequence->DOCancel(token).Forget();
  return {};
}

bool OnTriggerEnterController::CanTriggerEnter() const { return ConditionsMet(conditions); }

// The components are fetched on each call, so a consequence added since the last exit takes part.
Engine::Task<> OnTriggerExitController::DoExit(Engine::CancellationToken token) {
  for (ITriggerExitConsecuence* consequence : gameObject().GetComponents<ITriggerExitConsecuence>())
    if (consequence->CanDoConsecuence()) consequence->DOConsecuence(token).Forget();
  return {};
}

Engine::Task<> OnTriggerExitController::DoCancel(Engine::CancellationToken token) {
  for (ITriggerExitConsecuence* consequence : gameObject().GetComponents<ITriggerExitConsecuence>())
    if (consequence->CanDoConsecuence()) consequence->DOCancel(token).Forget();
  return {};
}

bool OnTriggerExitController::CanTriggerExit() const { return ConditionsMet(conditions); }

bool TriggerEnterConsecuence::CanDoConsecuence() const { return ConditionsMet(conditions); }
bool TriggerExitConsecuence::CanDoConsecuence() const { return ConditionsMet(conditions); }

void OnTriggerEnterController::Reflect(Engine::TypeBuilder<OnTriggerEnterController>& t) {
  t.Field("conditions", &OnTriggerEnterController::conditions);
}
void OnTriggerExitController::Reflect(Engine::TypeBuilder<OnTriggerExitController>& t) {
  t.Field("conditions", &OnTriggerExitController::conditions);
}
// Derived consequences reach this private list through their Base call.
void TriggerEnterConsecuence::Reflect(Engine::TypeBuilder<TriggerEnterConsecuence>& t) {
  t.Field("conditions", &TriggerEnterConsecuence::conditions);
}
void TriggerExitConsecuence::Reflect(Engine::TypeBuilder<TriggerExitConsecuence>& t) {
  t.Field("conditions", &TriggerExitConsecuence::conditions);
}

BRASK_REGISTER_COMPONENT(OnTriggerEnterController);
BRASK_REGISTER_COMPONENT(OnTriggerExitController);

}  // namespace Orvalis::Game::Environment
