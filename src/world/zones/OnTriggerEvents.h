#pragma once
// A trigger zone: its own conditions gate an entry; an entry that passes marks the player inside
// and runs every enter controller (on the zone's object, then its active descendants, each once)
// whose conditions hold. Leaving while inside cancels the enter controllers whose conditions
// hold at that moment and then runs the exit controllers; leaving while not inside does nothing.
// A condition that changes while the player is inside runs the entry again when the conditions
// still hold, and the leaving otherwise.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "world/zones/IOnTrigger.h"

namespace Engine {
template <class T>
class TypeBuilder;
}
namespace Orvalis::Views {
class ShowViewCondition;
}
namespace Orvalis::Utils {
class ICancellationTokenProvider;
}

namespace Orvalis::Game::Environment {

class OnTrigger : public Engine::Component, public IOnTrigger {
 public:
  static void Reflect(Engine::TypeBuilder<OnTrigger>&) {}
  virtual bool Inside() const = 0;
};

class OnTriggerEvents final : public OnTrigger {
 public:
  static void Reflect(Engine::TypeBuilder<OnTriggerEvents>& t);
  void Inject(Engine::Resolver& resolver) override;

  bool Inside() const override { return inside; }
  Engine::Task<> DoOnTriggerEnter(Engine::CancellationToken token) override;
  Engine::Task<> DoOnTriggerExit(Engine::CancellationToken token) override;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void OnConditionsDirty();

  std::vector<Engine::Ref<Views::ShowViewCondition>> conditions;  // authored
  Utils::ICancellationTokenProvider* ctProvider = nullptr;         // injected
  bool inside = false;
  Engine::Subscriptions dirty;
};

// The condition rule of every layer: a missing or empty list is met.
bool ConditionsMet(const std::vector<Engine::Ref<Views::ShowViewCondition>>& conditions);

}  // namespace Orvalis::Game::Environment
