#pragma once
// One condition of a list that gates something shown or done only in certain situations (a
// contextual button, a trigger-zone reaction). Its owner asks ConditionIsMet when it needs the
// answer, and re-asks when OnConditionsDirtyEvent says the answer may have changed.
#include "platform/core/Event.h"

namespace Orvalis::Views {

class IShowViewCondition {
 public:
  virtual ~IShowViewCondition() = default;
  // Evaluated on every call, never cached.
  virtual bool ConditionIsMet() const = 0;
  Engine::Event<> OnConditionsDirtyEvent;
};

}  // namespace Orvalis::Views
