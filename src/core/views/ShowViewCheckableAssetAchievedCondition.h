#pragma once
// As ShowViewCheckableAchievedCondition, over the asset-typed checkable events of those names:
// met when all are achieved (or, with conditionIsMetWhenAchieved false, none is), dirty on every
// achieve (whatever asset it carries) and every fail from its start until it is destroyed.
#include <string>
#include <vector>

#include "core/views/ShowViewCondition.h"
#include "platform/core/Event.h"

namespace Orvalis::CheckableEvents {
template <class T>
class ICheckableTypedEventsProvider;
}
namespace Orvalis::Scriptables {
class IAssetData;
}

namespace Orvalis::Views {

class ShowViewCheckableAssetAchievedCondition final : public ShowViewCondition {
 public:
  using AssetEventsProvider = CheckableEvents::ICheckableTypedEventsProvider<Scriptables::IAssetData*>;

  bool ConditionIsMet() const override;

  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<ShowViewCheckableAssetAchievedCondition>& t);

 protected:
  void Start() override;

 private:
  // Authored fields.
  std::vector<std::string> eventsToCheckName;
  bool conditionIsMetWhenAchieved = true;

  AssetEventsProvider* checkableAssetEventsProvider = nullptr;  // injected
  Engine::Subscriptions eventSubscriptions;
};

}  // namespace Orvalis::Views
