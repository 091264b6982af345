#pragma once
// Electricity for world objects: the basic receiver, the hazard volume that shocks whatever stays
// in it, and the reactions to a receiver's lasting shock.
#include <string>

#include "platform/async/Task.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "world/IElectrocutable.h"

namespace Engine {
template <class T>
class TypeBuilder;
}
namespace Orvalis::CheckableEvents {
class ICheckableEventsProvider;
}
namespace Orvalis::Utils {
class ITimeAdapter;
}

namespace Orvalis::Game::Environment {

// A world object's receiver. A lasting shock sets the flag for the object's lifetime; a timed one
// clears it after its seconds of game time (standing still while paused, never cut short). Any
// shock while the flag is set is ignored, and a timed shock never raises OnElectrocuted.
class ElectrocutableBasic final : public Engine::Component, public IElectrocutable {
 public:
  bool Electrocuted() const override { return electrocuted; }
  Engine::Task<> Electrocute() override;
  Engine::Task<> Electrocute(float seconds) override;

  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<ElectrocutableBasic>& t);

 private:
  bool electrocuted = false;
  Utils::ITimeAdapter* timeAdapter = nullptr;  // injected
};

// The electric hazard: every physics step a collider stays in its trigger, the receiver on that
// collider's own object is shocked, without awaiting. A receiver that ignores shocks while
// electrocuted is so shocked again as soon as it recovers inside.
class ElectrocuteOnTriggerStay final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<ElectrocuteOnTriggerStay>&) {}

 protected:
  void OnTriggerStay(Engine::Collider& other) override;
};

// Base of the reactions to a lasting shock of the receiver on its own object, found when it
// starts; without one it never reacts.
class OnElectrocuted : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<OnElectrocuted>&) {}

 protected:
  void Start() override;
  void OnDestroy() override;
  virtual void DoOnElectrocuted() = 0;

 private:
  IElectrocutable* electrocutable = nullptr;
  Engine::Subscription onElectrocuted;
};

// Achieves the checkable event `checkableEventName` on every lasting shock.
class AchieveCheckableEventOnElectrocuted final : public OnElectrocuted {
 public:
  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<AchieveCheckableEventOnElectrocuted>& t);

 protected:
  void DoOnElectrocuted() override;

 private:
  std::string checkableEventName;                                                // authored
  CheckableEvents::ICheckableEventsProvider* checkableEventsProvider = nullptr;  // injected
};

}  // namespace Orvalis::Game::Environment
