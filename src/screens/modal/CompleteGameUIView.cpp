/*
 * Turns a button press into the end of an awaited task. ShowGameComplete fills in the text, arms
 * the buttons and waits; Choose records the answer and completes the wait, after which the screen
 * starts to hide. PlayAgainChosen is meaningful once that task has ended.
 */
#include "screens/modal/CompleteGameUIView.h"

#include <fmt/format.h>

#include "core/services/ILocalizationService.h"
#include "platform/core/Debug.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Text.h"

namespace Orvalis::Views {

void CompleteGameUIView::Inject(Engine::Resolver& resolver) {
  View::Inject(resolver);
  localizationService = &resolver.Resolve<Game::ILocalizationService>();
}

void CompleteGameUIView::PlayCredits() {
  if (Engine::TweenAnimation* credits = creditsAnimation.Get()) credits->DORestart();
}

Engine::Task<> CompleteGameUIView::ShowGameComplete(std::string textKey, Engine::CancellationToken token) {
  // An empty key skips the localization service and clears the label.
  const std::string line = textKey.empty() ? std::string() : localizationService->GetLocalizedText(textKey);
  if (Engine::Text* label = gameModeText.Get()) label->SetText(line);
  Engine::Debug::Log(fmt::format("{}: the credits roll{}{}", Name(), line.empty() ? "" : "; ", line));
  PlayCredits();
  Engine::TaskCompletionSource<bool> answer;
  // Choose completes the wait through this member while the coroutine waits on `answer`, so both
  // must stand for the same task.
  tcs = answer;
  // Cleared so that the answer from an earlier showing does not carry over.
  playAgainChosen = false;
  if (Engine::Button* button = backToMenuButton.Get()) button->onClick.AddListener([this] { Choose(false); });
  if (Engine::Button* button = playAgainButton.Get()) button->onClick.AddListener([this] { Choose(true); });
  Engine::Task<bool> pressed = answer.Task();
  co_await pressed;
  tcs.reset();
  if (IsDestroyed()) co_return;
  Hide(token).Forget();
}

void CompleteGameUIView::Choose(bool playAgain) {
  // A press while no showing is waiting is ignored.
  if (!tcs) return;
  // Set before the result, because completing the task may resume a caller that reads the answer
  // at once.
  playAgainChosen = playAgain;
  tcs->TrySetResult(true);
  DropListeners();
}

// Removes every listener on both buttons, not just the ones added here.
void CompleteGameUIView::DropListeners() {
  if (Engine::Button* button = backToMenuButton.Get()) button->onClick.RemoveAllListeners();
  if (Engine::Button* button = playAgainButton.Get()) button->onClick.RemoveAllListeners();
}

void CompleteGameUIView::OnDestroy() {
  DropListeners();
  // A screen unloaded while it waits ends its caller's wait as cancelled rather than never.
  if (tcs) tcs->TrySetCanceled();
  View::OnDestroy();
}

void CompleteGameUIView::Reflect(Engine::TypeBuilder<CompleteGameUIView>& t) {
  t.Base<View>()
      .Field("gameModeText", &CompleteGameUIView::gameModeText)
      .Field("backToMenuButton", &CompleteGameUIView::backToMenuButton)
      .Field("playAgainButton", &CompleteGameUIView::playAgainButton)
      .Field("creditsAnimation", &CompleteGameUIView::creditsAnimation);
}

BRASK_REGISTER_COMPONENT(CompleteGameUIView);

}  // namespace Orvalis::Views
