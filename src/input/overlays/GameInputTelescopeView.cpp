/*
 * Takes the screen over from the current control scheme and gives it back. Show hides the scheme's
 * controls alongside the overlay's own fade-in and connects the ways out once those tasks are
 * over. Leave only raises OnLeave, so a listener has to call Hide, which reverses the changes.
 * Both ask the manager for the scheme afresh and accept null, while lastButtonStandBendVisible
 * carries the posture button from Show to Hide.
 */
#include "input/overlays/GameInputTelescopeView.h"

#include <vector>

#include "core/checkable_events/ICheckableEventsProvider.h"
#include "core/views/ViewExtensions.h"
#include "input/IGameInputController.h"
#include "input/IGameInputControllerManager.h"
#include "input/IGameInputView.h"
#include "input/IGameMovementInputView.h"
#include "platform/async/WhenAll.h"
#include "platform/core/GameObject.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"
#include "platform/ui/widgets/Button.h"
#include "player/IPlayer.h"

namespace Orvalis::Game::Input {

void GameInputTelescopeView::Inject(Engine::Resolver& resolver) {
  View::Inject(resolver);
  checkableEventsProvider = &resolver.Resolve<CheckableEvents::ICheckableEventsProvider>();
  gameInputControllerManager = &resolver.Resolve<IGameInputControllerManager>();
  player = &resolver.Resolve<Player::IPlayer>();
}

void GameInputTelescopeView::ShowLeverButton(bool show) {
  if (Engine::Button* lever = buttonUseLever.Get()) lever->gameObject().SetActive(show);
}

Engine::Task<> GameInputTelescopeView::Show(float seconds, Engine::CancellationToken token) {
  IGameInputController* scheme = gameInputControllerManager->GameInputController();
  // The backdrop and the three buttons below are started and forgotten, so the end of Show does
  // not depend on them; only the tasks gathered in shows are waited for.
  if (TelescopeBackgroundView* background = backgroundView.Get()) background->Show(token).Forget();
  if (scheme) {
    for (IGameInputView* button : {scheme->TrapInputView(), scheme->CheaterInputView(), scheme->OpenDiaryInputView()})
      if (button) button->Hide(token).Forget();
  }

  auto bulbs = checkableEventsProvider->GetCheckableEvent(checkableEventRunOutOfLightBulbs);
  // Bulb changes move the lever button only while the backdrop is visible. The starting state does
  // not go through this check; it is set directly further down.
  const auto backgroundShown = [this] {
    TelescopeBackgroundView* background = backgroundView.Get();
    return background && background->Visible();
  };
  bulbsAchieved = bulbs->OnAchieve.Add([this, backgroundShown] {
    if (backgroundShown()) ShowLeverButton(false);
  });
  bulbsFailed = bulbs->OnFail.Add([this, backgroundShown] {
    if (backgroundShown()) ShowLeverButton(true);
  });

  std::vector<Engine::Task<>> shows;
  if (scheme) {
    if (auto* movement = Views::ViewExtensions::GetFirstViewOfType<IGameMovementInputView>(scheme->InputViews()))
      shows.push_back(movement->Hide(token));
    IGameInputView* standUp = scheme->StandUpInputView();
    // Chosen before anything is hidden and kept for Hide, because by then visibility no longer
    // tells which button was in use. If stand-up is visible it is remembered; if it is missing or
    // not visible, bend-down is taken, whether visible or not.
    lastButtonStandBendVisible = standUp && standUp->Visible() ? standUp : scheme->BendDownInputView();
    if (lastButtonStandBendVisible) shows.push_back(lastButtonStandBendVisible->Hide(token));
  }
  shows.push_back(View::Show(seconds, token));
  // Set before the wait, so the lever button already matches the bulbs while the overlay fades in.
  ShowLeverButton(!bulbs->Achieved());
  co_await Engine::WhenAll(std::move(shows));
  // The object can be destroyed while the tasks run, so this check comes before members are
  // touched again.
  if (IsDestroyed()) co_return;

  // Connected only after the wait, so a click or a capture during the fade-in does not raise
  // OnLeave.
  if (Engine::Button* leave = buttonLeave.Get()) leaveClick = leave->onClick.AddListener([this] { Leave(); });
  if (Engine::Button* lever = buttonUseLever.Get()) leverClick = lever->onClick.AddListener([this] { UseLever(); });
  if (scheme)
    if (IGameInputView* pause = scheme->PauseGameInputView()) pausePressed = pause->OnActionBegin.Add([this] { Leave(); });
  catched = player->OnCatched.Add([this] { Leave(); });
}

Engine::Task<> GameInputTelescopeView::Hide(float seconds, Engine::CancellationToken token) {
  IGameInputController* scheme = gameInputControllerManager->GameInputController();
  if (TelescopeBackgroundView* background = backgroundView.Get()) background->Hide(token).Forget();
  if (scheme) {
    for (IGameInputView* button : {scheme->TrapInputView(), scheme->CheaterInputView(), scheme->OpenDiaryInputView()})
      if (button) button->Show(token).Forget();
  }
  // From here on, bulb events no longer switch the lever button of an overlay that is going away.
  bulbsAchieved.Reset();
  bulbsFailed.Reset();
  if (Engine::Button* leave = buttonLeave.Get()) leave->onClick.RemoveListener(leaveClick);
  if (Engine::Button* lever = buttonUseLever.Get()) lever->onClick.RemoveListener(leverClick);

  std::vector<Engine::Task<>> hides;
  hides.push_back(View::Hide(seconds, token));
  if (scheme)
    if (auto* movement = Views::ViewExtensions::GetFirstViewOfType<IGameMovementInputView>(scheme->InputViews()))
      hides.push_back(movement->Show(token));
  if (lastButtonStandBendVisible) hides.push_back(lastButtonStandBendVisible->Show(token));
  // This is no coroutine: the steps above run during the call, and the returned task covers the
  // overlay, the movement control and the posture button, but not the forgotten shows.
  return Engine::WhenAll(std::move(hides));
}

void GameInputTelescopeView::Leave() {
  // Both are dropped before the event is raised, so neither pause nor a capture can raise OnLeave
  // again for this show. The leave button stays connected until Hide.
  pausePressed.Reset();
  catched.Reset();
  OnLeave.Raise();
}

void GameInputTelescopeView::UseLever() {
  // The authored name must lead the provider to an event, since the result is used directly.
  checkableEventsProvider->GetCheckableEvent(eventToAchieveWhenUseLever)->Achieve();
}

void GameInputTelescopeView::OnDestroy() {
  // Both callbacks capture this, so they must not outlive the component.
  pausePressed.Reset();
  catched.Reset();
  View::OnDestroy();
}

void TelescopeBackgroundView::Reflect(Engine::TypeBuilder<TelescopeBackgroundView>& t) { t.Base<Views::View>(); }

void GameInputTelescopeView::Reflect(Engine::TypeBuilder<GameInputTelescopeView>& t) {
  t.Base<Views::View>()
      .Field("buttonUseLever", &GameInputTelescopeView::buttonUseLever)
      .Field("buttonLeave", &GameInputTelescopeView::buttonLeave)
      .Field("eventToAchieveWhenUseLever", &GameInputTelescopeView::eventToAchieveWhenUseLever)
      .Field("backgroundView", &GameInputTelescopeView::backgroundView)
      .Field("checkableEventRunOutOfLightBulbs", &GameInputTelescopeView::checkableEventRunOutOfLightBulbs);
}

BRASK_REGISTER_COMPONENT(TelescopeBackgroundView);
BRASK_REGISTER_COMPONENT(GameInputTelescopeView);

}  // namespace Orvalis::Game::Input
