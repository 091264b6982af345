/*
 * Puts a zone's enter and exit controllers behind a list of view conditions. An entry with the
 * conditions met sets inside and starts the enter controllers; an exit clears it, cancels them and
 * starts the exit controllers. When a condition changes while inside is set, one of these two
 * paths runs without the player having moved.
 */
#include "world/zones/OnTriggerEvents.h"

#include "core/utils/ICancellationTokenProvider.h"
#include "core/views/ShowViewCondition.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"
#include "world/zones/ITriggerEnterEvent.h"
#include "world/zones/ITriggerExitEvent.h"

namespace Orvalis::Game::Environment {

bool ConditionsMet(const std::vector<Engine::Ref<Views::ShowViewCondition>>& conditions) {
  return Views::ShowViewCondition::AllConditionsMet(conditions);
}

void OnTriggerEvents::Inject(Engine::Resolver& resolver) {
  ctProvider = &resolver.Resolve<Utils::ICancellationTokenProvider>();
}

void OnTriggerEvents::Start() {
  for (const auto& condition : conditions)
    if (Views::ShowViewCondition* c = condition.Get()) dirty += c->OnConditionsDirtyEvent.Add([this] { OnConditionsDirty(); });
}

void OnTriggerEvents::OnDestroy() { dirty.Clear(); }

Engine::Task<> OnTriggerEvents::DoOnTriggerEnter(Engine::CancellationToken token) {
  // A refused entry does not set inside, so the exit that follows it has nothing to undo and
  // returns early.
  if (!ConditionsMet(conditions)) return {};
  inside = true;
  for (ITriggerEnterEvent* controller : gameObject().GetComponentsInChildren<ITriggerEnterEvent>())
    if (controller->CanTriggerEnter()) controller->DoEnter(token).Forget();
  return {};
}

Engine::Task<> OnTriggerEvents::DoOnTriggerExit(Engine::CancellationToken token) {
  if (!inside) return {};
  // Cleared before the controllers run, so a condition change they cause cannot start a second
  // exit from within this one.
  inside = false;
  for (ITriggerEnterEvent* controller : gameObject().GetComponentsInChildren<ITriggerEnterEvent>())
    if (controller->CanTriggerEnter()) controller->DoCancel(token).Forget();
  for (ITriggerExitEvent* controller : gameObject().GetComponentsInChildren<ITriggerExitEvent>())
    if (controller->CanTriggerExit()) controller->DoExit(token).Forget();
  return {};
}

void OnTriggerEvents::OnConditionsDirty() {
  if (!inside) return;
  if (ConditionsMet(conditions)) {
    // Inside is already set here, so controllers that still allow entry get DoEnter once more.
    DoOnTriggerEnter(ctProvider->GetToken()).Forget();
    return;
  }
  Engine::Debug::Log("Can not trigger events, DO ON Trigger Exit!");
  // This clears inside while the player may still be in the volume, so the later real exit does
  // nothing.
  DoOnTriggerExit(ctProvider->GetToken()).Forget();
}

void OnTriggerEvents::Reflect(Engine::TypeBuilder<OnTriggerEvents>& t) {
  t.Field("conditions", &OnTriggerEvents::conditions);
}

BRASK_REGISTER_COMPONENT(OnTriggerEvents);

}  // namespace Orvalis::Game::Environment
