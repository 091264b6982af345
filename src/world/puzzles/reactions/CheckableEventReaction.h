#pragma once
// The shared mechanics of the reactions to a checkable event: when its object starts the
// reaction binds to the event of `eventToCheckName` (created when missing) as the provider gives
// it then, its achieve handler and, for reactions that answer failures, its fail handler; it
// never reads Achieved, so raises before it started are lost, and it reacts again on every raise.
// The handlers are removed when it is destroyed.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace Engine {
template <class T>
class TypeBuilder;
}
namespace Orvalis::CheckableEvents {
class ICheckableEventsProvider;
}

namespace Orvalis::Game::Environment {

class CheckableEventReaction : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<CheckableEventReaction>& t);
  void Inject(Engine::Resolver& resolver) override;

 protected:
  void Start() override;
  void OnDestroy() override;
  // Whether each handler is added; both are asked when the object starts.
  virtual bool ListensToAchieve() const { return true; }
  virtual bool ListensToFail() const { return false; }
  virtual void OnAchieved() {}
  virtual void OnFailed() {}

  std::string eventToCheckName;
  CheckableEvents::ICheckableEventsProvider* checkableEventsProvider = nullptr;  // injected

 private:
  Engine::Subscription achieved;
  Engine::Subscription failed;
};

}  // namespace Orvalis::Game::Environment
