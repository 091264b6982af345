#pragma once
// Met when every named checkable event is achieved, or, with conditionIsMetWhenAchieved false,
// when none of them is; an empty list is met either way. A name nobody has used yet counts as not
// achieved (asking for it creates the event). From its start until it is destroyed it raises
// OnConditionsDirtyEvent on every achieve and every fail of those events.
#include <string>
#include <vector>

#include "core/views/ShowViewCondition.h"
#include "platform/core/Event.h"

namespace Orvalis::CheckableEvents {
class ICheckableEventsProvider;
}

namespace Orvalis::Views {

class ShowViewCheckableAchievedCondition final : public ShowViewCondition {
 public:
  bool ConditionIsMet() const override;

  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<ShowViewCheckableAchievedCondition>& t);

 protected:
  void Start() override;

 private:
  // Authored fields.
  std::vector<std::string> eventsToCheckName;
  bool conditionIsMetWhenAchieved = true;

  CheckableEvents::ICheckableEventsProvider* checkableEventsProvider = nullptr;  // injected
  Engine::Subscriptions eventSubscriptions;
};

}  // namespace Orvalis::Views
