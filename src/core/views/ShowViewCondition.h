#pragma once
// The abstract base of the show-view condition components, with the "all met" rule their owners
// apply to a list of them.
#include <vector>

#include "core/views/IShowViewCondition.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Orvalis::Views {

class ShowViewCondition : public Engine::Component, public IShowViewCondition {
 public:
  // Met when every condition of the list is met, stopping at the first that is not; an empty list
  // is met. Entries that are null or whose condition has been destroyed gate nothing.
  static bool AllConditionsMet(const std::vector<Engine::Ref<ShowViewCondition>>& conditions);

  static void Reflect(Engine::TypeBuilder<ShowViewCondition>& t) {}

 protected:
  void RaiseDirty() const { OnConditionsDirtyEvent.Raise(); }
};

}  // namespace Orvalis::Views
