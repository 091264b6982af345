/*
 * Combines a list of conditions into one answer; the order of the entries decides how many are
 * evaluated.
 */
#include "core/views/ShowViewCondition.h"

namespace Orvalis::Views {

bool ShowViewCondition::AllConditionsMet(const std::vector<Engine::Ref<ShowViewCondition>>& conditions) {
  for (const auto& entry : conditions) {
    const ShowViewCondition* condition = entry.Get();
    if (condition && !condition->ConditionIsMet()) return false;
  }
  return true;
}

}  // namespace Orvalis::Views
