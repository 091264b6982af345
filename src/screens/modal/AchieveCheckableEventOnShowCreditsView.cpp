/*
 * Works as a chain of two subscriptions. Start listens only for the start of a game; that start
 * looks up the end-of-game screen and listens for its show; the show then looks up the event by
 * name and achieves it.
 */
#include "screens/modal/AchieveCheckableEventOnShowCreditsView.h"

#include <fmt/format.h>

#include "core/checkable_events/ICheckableEvent.h"
#include "core/checkable_events/ICheckableEventsProvider.h"
#include "core/services/IGameRestarter.h"
#include "core/views/ICanvasRoot.h"
#include "core/views/View.h"
#include "core/views/ViewExtensions.h"
#include "platform/core/Debug.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"
#include "screens/ICompleteGameUIView.h"

namespace Orvalis::UI {

void AchieveCheckableEventOnShowCreditsView::Inject(Engine::Resolver& resolver) {
  checkableEventsProvider = &resolver.Resolve<CheckableEvents::ICheckableEventsProvider>();
  canvasRoot = &resolver.Resolve<Views::ICanvasRoot>();
  gameRestarter = &resolver.Resolve<Game::IGameRestarter>();
}

void AchieveCheckableEventOnShowCreditsView::Start() {
  startGame = gameRestarter->OnStartGame.Add([this] { OnStartGame(); });
}

void AchieveCheckableEventOnShowCreditsView::OnStartGame() {
  auto* view = Views::ViewExtensions::GetFirstViewOfType<Views::ICompleteGameUIView>(canvasRoot->GameViews());
  // Without the screen no new subscription is made, and the error in the log is the only sign of
  // it.
  if (!view) {
    Engine::Debug::LogError(fmt::format("{}: the canvas root has no end-of-game screen", Name()));
    return;
  }
  // One member holds the subscription, so it is always that of the latest game whose screen was
  // found.
  showCredits = view->OnShow.Add([this] { OnShowCredits(); });
}

void AchieveCheckableEventOnShowCreditsView::OnShowCredits() {
  auto event = checkableEventsProvider->GetCheckableEvent(eventToAchieveName);
  // An unknown name does nothing. An event already achieved is skipped if `achieveEventJustOnce`
  // is true and achieved again if it is false.
  if (!event || (achieveEventJustOnce && event->Achieved())) return;
  event->Achieve();
}

void AchieveCheckableEventOnShowCreditsView::Reflect(Engine::TypeBuilder<AchieveCheckableEventOnShowCreditsView>& t) {
  t.Field("eventToAchieveName", &AchieveCheckableEventOnShowCreditsView::eventToAchieveName)
      .Field("achieveEventJustOnce", &AchieveCheckableEventOnShowCreditsView::achieveEventJustOnce);
}

BRASK_REGISTER_COMPONENT(AchieveCheckableEventOnShowCreditsView);

}  // namespace Orvalis::UI
