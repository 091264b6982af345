/*
 * Shows one message at a time and lets a newer text take over the display already open.
 * ShowMessage writes the label and starts MessageTask, which fades in, waits on a completion
 * source and fades out; Update counts the time down and completes that source. The flags, the
 * remaining time and the source are shared between them.
 */
#include "screens/hud/GameMessageView.h"

#include <fmt/format.h>

#include "core/services/IGameRestarter.h"
#include "platform/core/Debug.h"
#include "platform/core/Time.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"
#include "platform/ui/widgets/Text.h"

namespace Orvalis::Views {

using Engine::CancellationToken;
using Engine::Color;
using Engine::Task;

void GameMessageView::Inject(Engine::Resolver& resolver) {
  View::Inject(resolver);
  gameRestarter = &resolver.Resolve<Game::IGameRestarter>();
}

void GameMessageView::Awake() {
  View::Awake();
  showingMessage = false;
  discountShowingTime = false;
}

void GameMessageView::SetMessage(std::string value) {
  if (Engine::Text* label = textMesh.Get()) label->SetText(std::move(value));
}

std::string GameMessageView::Message() const {
  const Engine::Text* label = textMesh.Get();
  return label ? label->GetText() : std::string();
}

Task<> GameMessageView::ShowMessage(std::string text, float seconds, int maxFontSize, CancellationToken token,
                                    Color color) {
  // A repeat neither rewrites the label nor restarts the countdown, so interacting again and again
  // cannot keep the same text up.
  if (showingMessage && Message() == text) return Task<>::CompletedTask();
  if (Engine::Text* label = textMesh.Get()) {
    label->SetResizeTextMaxSize(maxFontSize);
    label->SetText(text);
  }
  // The headless display: what the player reads, on the log.
  if (!text.empty()) Engine::Debug::Log(fmt::format("{}: {}", Name(), text));
  OnShowMessage.Raise();
  if (Engine::Text* label = textMesh.Get()) label->SetColor(color == Color::Clear() ? defaultColor : color);
  // Not awaited: the task returned to the caller is complete at once and says nothing about when
  // the text goes. With 0 seconds and a showTextTime of 3, the countdown starts from 3.
  MessageTask(seconds == 0.0f ? showTextTime : seconds, token).Forget();
  return Task<>::CompletedTask();
}

Task<> GameMessageView::ShowMessage(std::string text, float seconds, CancellationToken token, Color color) {
  return ShowMessage(std::move(text), seconds, defaultMaxFontSize, token, color);
}

Task<> GameMessageView::ShowMessage(std::string text, CancellationToken token, Color color) {
  return ShowMessage(std::move(text), showTextTime, defaultMaxFontSize, token, color);
}

Task<> GameMessageView::MessageTask(float duration, CancellationToken token) {
  // Every new text restarts the countdown; only the first opens a display.
  showingTime = duration;
  // If a 3-second text arrives with 1 second left, the time is set to 3 and this call ends; the
  // first call is still waiting and does the hiding.
  if (showingMessage) co_return;
  showingMessage = true;
  Task<> shown = Show(token);
  co_await shown;
  if (IsDestroyed()) co_return;

  // The wait ends by time, by the end of the game, by the view being hidden or by cancellation.
  // The copies in the handlers and in mytcs complete the same task; the first to do so wins, and
  // the result itself is not read.
  Engine::TaskCompletionSource<bool> ended;
  Engine::Subscription onEndGame = gameRestarter->OnEndGame.Add([ended]() mutable { ended.TrySetResult(false); });
  Engine::Subscription onHide = OnHide.Add([ended]() mutable { ended.TrySetResult(false); });
  Engine::CancellationTokenRegistration onCancel = token.Register([ended]() mutable { ended.TrySetResult(false); });
  mytcs = ended;
  // Follows the assignment of mytcs, because Update completes mytcs when the time runs out.
  discountShowingTime = true;
  Task<bool> end = ended.Task();
  co_await end;
  if (IsDestroyed()) co_return;

  onCancel.Dispose();
  onHide = {};
  onEndGame = {};
  // Cleared before the fade-out, so a text that arrives during it opens a display of its own
  // instead of just resetting the time of one that is ending.
  showingMessage = false;
  Task<> hidden = Hide(token);
  co_await hidden;
}

void GameMessageView::Update() {
  if (!discountShowingTime) return;
  showingTime -= Engine::Time::UnscaledDeltaTime();
  if (showingTime > 0.0f) return;
  // Cleared before the source completes, so code resumed by the completion finds the countdown
  // already stopped.
  discountShowingTime = false;
  showingTime = 0.0f;
  mytcs.TrySetResult(true);
}

void GameMessageView::Reflect(Engine::TypeBuilder<GameMessageView>& t) {
  t.Base<View>()
      .Field("textMesh", &GameMessageView::textMesh)
      .Field("showTextTime", &GameMessageView::showTextTime)
      .Field("defaultColor", &GameMessageView::defaultColor)
      .Field("defaultMaxFontSize", &GameMessageView::defaultMaxFontSize);
}

BRASK_REGISTER_COMPONENT(GameMessageView);

}  // namespace Orvalis::Views
