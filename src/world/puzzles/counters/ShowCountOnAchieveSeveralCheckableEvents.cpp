/*
 * Adds the same handler to the achieve event of each listed name, so one counter gathers the
 * raises of them all. Start uses the provider without a null test, so Inject has to run before it.
 * Each raise moves the counter first and only then decides whether a text is shown, so a raise
 * with no message still counts. OnDestroy drops the subscriptions, whose handlers capture `this`.
 */
#include "world/puzzles/counters/ShowCountOnAchieveSeveralCheckableEvents.h"

#include "core/checkable_events/ICheckableEventsProvider.h"
#include "core/services/IGameMessageView.h"
#include "core/services/ILocalizationService.h"
#include "core/utils/ICancellationTokenProvider.h"
#include "core/views/ICanvasRoot.h"
#include "core/views/View.h"
#include "core/views/ViewExtensions.h"
#include "platform/core/math/Color.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"

namespace Orvalis::Game::Environment {

namespace {
void ReplaceAll(std::string& text, const std::string& what, const std::string& with) {
  // The search resumes behind the inserted text, so a replacement that contains `what` is not
  // replaced again. `what` must not be empty: an empty pattern matches at every position and the
  // loop would not end.
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
}
}  // namespace

void ShowCountOnAchieveSeveralCheckableEvents::Inject(Engine::Resolver& resolver) {
  checkableEventsProvider = &resolver.Resolve<CheckableEvents::ICheckableEventsProvider>();
  localizationService = &resolver.Resolve<ILocalizationService>();
  canvasRoot = &resolver.Resolve<Views::ICanvasRoot>();
  ctProvider = &resolver.Resolve<Utils::ICancellationTokenProvider>();
}

void ShowCountOnAchieveSeveralCheckableEvents::Start() {
  // A name listed twice gets two handlers and also counts twice in the total.
  for (const std::string& name : eventsToCheckName)
    subscriptions += checkableEventsProvider->GetCheckableEvent(name)->OnAchieve.Add([this] { OnAchieve(); });
}

void ShowCountOnAchieveSeveralCheckableEvents::OnDestroy() { subscriptions.Clear(); }

void ShowCountOnAchieveSeveralCheckableEvents::OnAchieve() {
  ++counter;
  const auto total = static_cast<std::int32_t>(eventsToCheckName.size());
  // With three names the third raise is the silent one; a fourth no longer equals the total and
  // shows its text again, with 4 for "{0}" and 3 for "{1}".
  if (counter == total && !showTextInLastOne) return;
  auto* view = Views::ViewExtensions::GetFirstViewOfType<Views::IGameMessageView>(canvasRoot->GameViews());
  if (!view) return;
  std::string text = localizationService->GetLocalizedText(messageText);
  // The inserted digits hold no braces, so the second pass cannot touch them: "{0}/{1}" at the
  // second of three raises becomes "2/3".
  ReplaceAll(text, "{0}", std::to_string(counter));
  ReplaceAll(text, "{1}", std::to_string(total));
  view->ShowMessage(std::move(text), ctProvider->GetToken(), Engine::Color{0.0f, 0.0f, 0.0f, 0.0f}).Forget();
}

void ShowCountOnAchieveSeveralCheckableEvents::Reflect(Engine::TypeBuilder<ShowCountOnAchieveSeveralCheckableEvents>& t) {
  t.Field("messageText", &ShowCountOnAchieveSeveralCheckableEvents::messageText)
      .Field("eventsToCheckName", &ShowCountOnAchieveSeveralCheckableEvents::eventsToCheckName)
      .Field("showTextInLastOne", &ShowCountOnAchieveSeveralCheckableEvents::showTextInLastOne);
}

BRASK_REGISTER_COMPONENT(ShowCountOnAchieveSeveralCheckableEvents);

}  // namespace Orvalis::Game::Environment
