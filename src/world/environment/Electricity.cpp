/*
 * Passes shocks from a trigger volume to a receiver, and from the receiver's event on to reactions
 * on the same object. One flag in the receiver gates both kinds of shock, which lets the volume
 * call it at every physics step without raising the event each time.
 */
#include "world/environment/Electricity.h"

#include "core/checkable_events/ICheckableEventsProvider.h"
#include "core/utils/ITimeAdapter.h"
#include "platform/core/GameObject.h"
#include "platform/di/Resolver.h"
#include "platform/physics/Collider.h"
#include "platform/reflection/Reflection.h"

namespace Orvalis::Game::Environment {

Engine::Task<> ElectrocutableBasic::Electrocute() {
  if (electrocuted) return Engine::Task<>::CompletedTask();
  // Set before the event is raised, so a handler that shocks this receiver again returns early
  // instead of recursing.
  electrocuted = true;
  OnElectrocuted.Raise();
  return Engine::Task<>::CompletedTask();
}

Engine::Task<> ElectrocutableBasic::Electrocute(float seconds) {
  if (electrocuted) co_return;
  electrocuted = true;
  OnTemporarilyElectrocuted.Raise(seconds);
  // A shock that comes during the wait does not extend it: with 3 seconds given and another shock
  // after 1, the flag still clears at 3.
  Engine::Task<> wait = timeAdapter->Delay(Utils::TimeSpan(seconds));
  co_await wait;
  // The object may be gone with its scene: its memory is still held by this coroutine.
  if (IsDestroyed()) co_return;
  electrocuted = false;
}

void ElectrocutableBasic::Inject(Engine::Resolver& resolver) { timeAdapter = &resolver.Resolve<Utils::ITimeAdapter>(); }

void ElectrocutableBasic::Reflect(Engine::TypeBuilder<ElectrocutableBasic>& t) {
  // The flag is reflected, so an object can start out electrocuted; it then ignores shocks and
  // raises nothing.
  t.Field("electrocuted", &ElectrocutableBasic::electrocuted);
}
BRASK_REGISTER_COMPONENT(ElectrocutableBasic);

void ElectrocuteOnTriggerStay::OnTriggerStay(Engine::Collider& other) {
  if (auto* receiver = other.gameObject().GetComponent<IElectrocutable>()) receiver->Electrocute().Forget();
}
BRASK_REGISTER_COMPONENT(ElectrocuteOnTriggerStay);

void OnElectrocuted::Start() {
  electrocutable = gameObject().GetComponent<IElectrocutable>();
  // Without a receiver the subscription stays empty and no reaction ever runs.
  if (electrocutable) onElectrocuted = electrocutable->OnElectrocuted.Add([this] { DoOnElectrocuted(); });
}

void OnElectrocuted::OnDestroy() { onElectrocuted.Reset(); }

void AchieveCheckableEventOnElectrocuted::Inject(Engine::Resolver& resolver) {
  checkableEventsProvider = &resolver.Resolve<CheckableEvents::ICheckableEventsProvider>();
}

void AchieveCheckableEventOnElectrocuted::DoOnElectrocuted() {
  checkableEventsProvider->GetCheckableEvent(checkableEventName)->Achieve();
}

void AchieveCheckableEventOnElectrocuted::Reflect(Engine::TypeBuilder<AchieveCheckableEventOnElectrocuted>& t) {
  t.Field("checkableEventName", &AchieveCheckableEventOnElectrocuted::checkableEventName);
}
BRASK_REGISTER_COMPONENT(AchieveCheckableEventOnElectrocuted);

}  // namespace Orvalis::Game::Environment
