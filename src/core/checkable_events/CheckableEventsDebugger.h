#pragma once
// A debugging aid: lists every simple checkable event created while it lives, each with whether it
// is achieved (true after each achieve, false after each fail). Records of events the provider has
// forgotten stay in the list. Without a provider the list stays empty.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace Engine {
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Orvalis::CheckableEvents {

class ICheckableEventsProvider;
class ICheckableSimpleEvent;

struct CheckableEventDebug {
  std::string name;
  bool achieved = false;
};

class CheckableEventsDebugger final : public Engine::Component {
 public:
  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<CheckableEventsDebugger>& t);

  // In creation order; each record owned by the list (stable while the debugger lives).
  const std::vector<std::unique_ptr<CheckableEventDebug>>& CheckableEvents() const { return checkableEvents; }

 protected:
  void Awake() override;

 private:
  void Track(const std::string& name);

  ICheckableEventsProvider* provider = nullptr;  // injected when bound
  std::vector<std::unique_ptr<CheckableEventDebug>> checkableEvents;
  Engine::Subscription onAdd;
  std::vector<std::shared_ptr<ICheckableSimpleEvent>> events;  // followed after the provider forgets them
  std::vector<Engine::Subscription> eventSubscriptions;
};

}  // namespace Orvalis::CheckableEvents
