/*
 * Turns the fill counts of a fillable into a string of digits and achieves an event when that
 * string equals a stored code. Start finds the fillable and subscribes to it; each fill then
 * rebuilds the string from the whole list, so no partial result is kept between fills.
 */
#include "world/puzzles/counters/AchieveOrFailCheckableEventOnCompleteCheckableEventsAmount.h"

#include <fmt/format.h>

#include "core/checkable_events/ICheckableEventsProvider.h"
#include "interaction/codes/IPasswordsProvider.h"
#include "interaction/items/IFillable.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"

namespace Orvalis::Game::Environment {

void AchieveOrFailCheckableEventOnCompleteCheckableEventsAmount::Inject(Engine::Resolver& resolver) {
  passwordsProvider = &resolver.Resolve<Interaction::IPasswordsProvider>();
  checkableEventsProvider = &resolver.Resolve<CheckableEvents::ICheckableEventsProvider>();
}

void AchieveOrFailCheckableEventOnCompleteCheckableEventsAmount::Start() {
  fillable = gameObject().GetComponent<Interaction::IFillable>();
  // Without a fillable nothing is subscribed, so OnFill can use the pointer without testing it.
  if (!fillable) {
    Engine::Debug::LogWarning(fmt::format("{}: no fillable on the object; the code is never checked", Name()));
    return;
  }
  // The string the event passes is ignored, since OnFill reads all counts again.
  fill = fillable->OnFill.Add([this](const std::string&) { OnFill(); });
}

void AchieveOrFailCheckableEventOnCompleteCheckableEventsAmount::OnFill() {
  std::string result;
  // The counts are joined without a separator: 2, 0 and 3 give "203", while a count of 12 takes
  // two characters.
  for (const Interaction::FillItem& item : fillable->FillEvents()) result += std::to_string(item.count);
  Engine::Debug::Log("Result = " + result);
  const auto code = passwordsProvider->GetPassword(passwordID);
  auto event = checkableEventsProvider->GetCheckableEvent(eventToAchieveOrFailName);
  // `code` is tested before it is dereferenced, because an id may have no code. An event already
  // achieved is not achieved a second time.
  if (!code || *code != result || event->Achieved()) return;
  Engine::Debug::Log("achieve event " + eventToAchieveOrFailName);
  event->Achieve();
}

void AchieveOrFailCheckableEventOnCompleteCheckableEventsAmount::Reflect(
    Engine::TypeBuilder<AchieveOrFailCheckableEventOnCompleteCheckableEventsAmount>& t) {
  t.Field("eventToAchieveOrFailName", &AchieveOrFailCheckableEventOnCompleteCheckableEventsAmount::eventToAchieveOrFailName)
      .Field("passwordID", &AchieveOrFailCheckableEventOnCompleteCheckableEventsAmount::passwordID);
}

BRASK_REGISTER_COMPONENT(AchieveOrFailCheckableEventOnCompleteCheckableEventsAmount);

}  // namespace Orvalis::Game::Environment
