#pragma once
// A trigger volume that catches the first trappable walking in (every one without
// `brokeTrapWhenTrap`) unless it is dead, and reports the player walking in and out while it is
// armed. A broken trap reacts to nothing any more but can still be forced. With
// `hideObjectWhenTrap` a catch also switches off its graphics and its own collider.
// TrappableTrap makes an object (another trap) trappable: it falls in and disappears.
// ElectrocutableTrap lets electricity force the trap.
#include <vector>

#include <glm/glm.hpp>

#include "ai/damage/ITrappable.h"
#include "interaction/traps/ITrap.h"
#include "platform/async/Task.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "world/IElectrocutable.h"

namespace Engine {
class GameObject;
template <class T>
class TypeBuilder;
}  // namespace Engine
namespace Orvalis::Utils {
class ITimeAdapter;
}

namespace Orvalis::Game::Interaction::Weapons {

class Trap final : public Engine::Component, public ITrap {
 public:
  static void Reflect(Engine::TypeBuilder<Trap>& t);
  void Inject(Engine::Resolver& resolver) override;
  void ForceTrap() override { TrapTrappable(nullptr); }
  bool Broken() const { return broken; }

  void OnTriggerEnter(Engine::Collider& other) override;
  void OnTriggerExit(Engine::Collider& other) override;

 private:
  void TrapTrappable(IA::ITrappable* trapped);
  static bool IsPlayerBody(Engine::Collider& collider);

  bool brokeTrapWhenTrap = true;                          // authored
  bool hideObjectWhenTrap = false;                        // authored
  std::vector<Engine::Ref<Engine::GameObject>> graphics;  // authored
  bool broken = false;
  Utils::ITimeAdapter* timeAdapter = nullptr;  // injected
};

class TrappableTrap final : public Engine::Component, public IA::ITrappable {
 public:
  static void Reflect(Engine::TypeBuilder<TrappableTrap>&) {}
  void Inject(Engine::Resolver& resolver) override;
  // 200 ms of game time, then its object switches off.
  Engine::Task<> FallIntoTrap(glm::vec3 trapPosition) override;

 private:
  Utils::ITimeAdapter* timeAdapter = nullptr;  // injected
};

class ElectrocutableTrap final : public Engine::Component, public Environment::IElectrocutable {
 public:
  static void Reflect(Engine::TypeBuilder<ElectrocutableTrap>&) {}
  bool Electrocuted() const override { return electrocuted; }
  // Either form (the seconds are ignored) forces the trap of its object; it completes at once.
  Engine::Task<> Electrocute() override;
  Engine::Task<> Electrocute(float seconds) override;

 private:
  bool electrocuted = false;
};

}  // namespace Orvalis::Game::Interaction::Weapons
