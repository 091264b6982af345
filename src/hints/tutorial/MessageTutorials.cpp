/*
 * Shows tutorial texts through the game's message view and answers true whether or not there is a
 * view to show them. Neither step calls NewWait, so a kill or QuitTutorial has no wait to end
 * here. The hints-button step also lights the diary button, and it is skipped when the player has
 * used that button beforehand. Its event subscriptions carry the state: onCancel lives until the
 * step plays or is cancelled, while onHide and onShowMessage decide when the highlight goes out.
 */
#include "hints/tutorial/MessageTutorials.h"

#include "core/views/ICanvasRoot.h"
#include "core/views/View.h"
#include "core/views/ViewExtensions.h"
#include "core/services/ILocalizationService.h"
#include "input/IGameInputController.h"
#include "input/IGameInputControllerManager.h"
#include "input/IGameInputView.h"
#include "platform/core/math/Color.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"
#include "core/services/IGameMessageView.h"

namespace Orvalis::Game::Tutorial {

namespace {
const Engine::Color DefaultColour{0.0f, 0.0f, 0.0f, 0.0f};
}

void HintsButtonTutorial::Inject(Engine::Resolver& resolver) {
  ControlsTutorial::Inject(resolver);
  canvasRoot = &resolver.Resolve<Views::ICanvasRoot>();
  localizationService = &resolver.Resolve<ILocalizationService>();
  gameInputControllerManager = &resolver.Resolve<Input::IGameInputControllerManager>();
}

void HintsButtonTutorial::Start() {
  // The base Start is not called, so this step adds no kill handler. It listens for the button
  // from the start of the object, well before the sequence may be played.
  openHintsButton = gameInputControllerManager->GameInputController()->OpenDiaryInputView();
  if (openHintsButton) onCancel = openHintsButton->OnActionBegin.Add([this] { CancelTutorial(); });
}

void HintsButtonTutorial::OnDestroy() {
  onCancel = {};
  onHide = {};
  onShowMessage = {};
}

void HintsButtonTutorial::CancelTutorial() {
  onCancel = {};
  tutorialCanceled = true;
}

void HintsButtonTutorial::StopHighlight() {
  // Reached from either event; both handlers are dropped together, so the one that did not fire is
  // not left behind.
  onHide = {};
  onShowMessage = {};
  if (openHintsButton) openHintsButton->SetHighLight(false);
}

Engine::Task<bool> HintsButtonTutorial::PlayGameSequence(Engine::CancellationToken token) {
  if (tutorialCanceled) co_return true;
  // Set before the view is looked up, so the step plays at most once: a second call returns true
  // at once, even if the first found no message view.
  tutorialCanceled = true;
  gameMessageView = Views::ViewExtensions::GetFirstViewOfType<Views::IGameMessageView>(canvasRoot->GameViews());
  onCancel = {};
  if (!gameMessageView) co_return true;
  if (openHintsButton) openHintsButton->SetHighLight(true);
  // Attached before the message goes up, so a hide that comes while ShowMessage is still awaited
  // already turns the highlight off.
  onHide = gameMessageView->OnHide.Add([this] { StopHighlight(); });
  // Nothing listens for new messages while this step's own one is being shown, so it cannot be
  // taken for the next message and put the highlight out.
  onShowMessage = {};
  co_await gameMessageView->ShowMessage(localizationService->GetLocalizedText(text), duration, token, DefaultColour);
  // From now on the next message switches the highlight off too.
  if (gameMessageView) onShowMessage = gameMessageView->OnShowMessage.Add([this] { StopHighlight(); });
  co_return true;
}

void ShowTextTutorial::Inject(Engine::Resolver& resolver) {
  ControlsTutorial::Inject(resolver);
  canvasRoot = &resolver.Resolve<Views::ICanvasRoot>();
  localizationService = &resolver.Resolve<ILocalizationService>();
}

Engine::Task<bool> ShowTextTutorial::PlayGameSequence(Engine::CancellationToken token) {
  auto* view = Views::ViewExtensions::GetFirstViewOfType<Views::IGameMessageView>(canvasRoot->GameViews());
  // The view is looked up on each play; without one the step finishes immediately and the sequence
  // moves on.
  if (view) co_await view->ShowMessage(localizationService->GetLocalizedText(text), duration, token, DefaultColour);
  co_return true;
}

void HintsButtonTutorial::Reflect(Engine::TypeBuilder<HintsButtonTutorial>& t) {
  t.Field("text", &HintsButtonTutorial::text).Names(Engine::NameKind::LocalizationKey).Field("duration", &HintsButtonTutorial::duration);
}

void ShowTextTutorial::Reflect(Engine::TypeBuilder<ShowTextTutorial>& t) {
  t.Field("text", &ShowTextTutorial::text).Names(Engine::NameKind::LocalizationKey).Field("duration", &ShowTextTutorial::duration);
}

BRASK_REGISTER_COMPONENT(HintsButtonTutorial);
BRASK_REGISTER_COMPONENT(ShowTextTutorial);

}  // namespace Orvalis::Game::Tutorial
