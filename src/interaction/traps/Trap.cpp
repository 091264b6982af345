/*
 * Turns trigger contacts into the trap's events and carries out the catch itself. A live trappable
 * walking in and a ForceTrap call both end in TrapTrappable, which tells the listeners first and
 * changes the trap's state afterwards. The broken flag silences the trigger callbacks but not a
 * forced catch, so electrocution, which goes through ForceTrap on the same object, still sets off
 * a broken trap.
 */
#include "interaction/traps/Trap.h"

#include "ai/damage/IKillable.h"
#include "core/utils/ITimeAdapter.h"
#include "platform/core/GameObject.h"
#include "platform/di/Resolver.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/reflection/Reflection.h"
#include "player/IPlayer.h"

namespace Orvalis::Game::Interaction::Weapons {

void Trap::Inject(Engine::Resolver& resolver) { timeAdapter = &resolver.Resolve<Utils::ITimeAdapter>(); }

// Both tests must hold: the collider is a character controller, and an IPlayer sits on its object
// or above it. Other colliders the player carries therefore raise nothing.
bool Trap::IsPlayerBody(Engine::Collider& collider) {
  return dynamic_cast<Engine::CharacterController*>(&collider) &&
         collider.gameObject().GetComponentInParent<Player::IPlayer>();
}

void Trap::OnTriggerEnter(Engine::Collider& other) {
  if (broken) return;
  Engine::GameObject& entering = other.gameObject();
  if (auto* trappable = entering.GetComponent<IA::ITrappable>()) {
    // A trappable without IKillable counts as alive.
    auto* killable = entering.GetComponent<IA::IKillable>();
    if (killable && !killable->IsAlive()) return;
    TrapTrappable(trappable);
  }
  if (IsPlayerBody(other)) OnPlayerEnter.Raise();
}

void Trap::OnTriggerExit(Engine::Collider& other) {
  if (!broken && IsPlayerBody(other)) OnPlayerExit.Raise();
}

void Trap::TrapTrappable(IA::ITrappable* trapped) {
  // Raised before the state below changes, so on a first catch the listeners still find Broken()
  // false and the graphics showing.
  OnTrappableEnter.Raise(trapped);
  if (brokeTrapWhenTrap) broken = true;
  if (!hideObjectWhenTrap) return;
  for (auto& graphic : graphics)
    if (graphic) graphic->SetActive(false);
  if (auto* collider = GetComponent<Engine::Collider>()) collider->SetEnabled(false);
}

void Trap::Reflect(Engine::TypeBuilder<Trap>& t) {
  t.Field("brokeTrapWhenTrap", &Trap::brokeTrapWhenTrap)
      .Field("hideObjectWhenTrap", &Trap::hideObjectWhenTrap)
      .Field("graphics", &Trap::graphics);
}

BRASK_REGISTER_COMPONENT(Trap);

void TrappableTrap::Inject(Engine::Resolver& resolver) { timeAdapter = &resolver.Resolve<Utils::ITimeAdapter>(); }

Engine::Task<> TrappableTrap::FallIntoTrap(glm::vec3) {
  co_await timeAdapter->Delay(200);
  gameObject().SetActive(false);
}

BRASK_REGISTER_COMPONENT(TrappableTrap);

Engine::Task<> ElectrocutableTrap::Electrocute() {
  // Nothing here clears the flag, yet a repeated call raises the event and forces the trap again.
  electrocuted = true;
  OnElectrocuted.Raise();
  if (auto* trap = GetComponent<ITrap>()) trap->ForceTrap();
  return Engine::Task<>::CompletedTask();
}

Engine::Task<> ElectrocutableTrap::Electrocute(float) { return Electrocute(); }

BRASK_REGISTER_COMPONENT(ElectrocutableTrap);

}  // namespace Orvalis::Game::Interaction::Weapons
