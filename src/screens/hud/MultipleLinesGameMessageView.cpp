/*
 * Shows a titled block of lines and takes it down again, with a newer message replacing an older
 * one at any moment. Both public calls go through Present, which cancels the previous message,
 * fills the labels, shows the view and hands the timed hide to MessageTask. myToken holds the
 * current message's cancellation source and so tells which message owns the view. A waiting timer
 * compares its own token with it before hiding anything.
 */
#include "screens/hud/MultipleLinesGameMessageView.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "core/utils/ITimeAdapter.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"
#include "platform/ui/widgets/Text.h"

namespace Orvalis::Views {

using Engine::CancellationToken;
using Engine::CancellationTokenSource;
using Engine::Task;

void MultipleLinesGameMessageView::Inject(Engine::Resolver& resolver) {
  View::Inject(resolver);
  timeAdapter = &resolver.Resolve<Utils::ITimeAdapter>();
}

// Lines and labels are matched by index. Two lines on three labels fill the first two and switch
// the third off. An unset label still uses up its index, so the line at that position is not
// shown.
void MultipleLinesGameMessageView::SetMessages(const std::vector<std::string>& lines) {
  if (lines.size() > textMeshes.size())
    Engine::Debug::LogWarning(fmt::format("{}: {} lines for {} labels; the rest is not shown", Name(), lines.size(),
                                          textMeshes.size()));
  for (size_t i = 0; i < textMeshes.size(); ++i) {
    Engine::Text* label = textMeshes[i].Get();
    if (!label) continue;
    const bool used = i < lines.size();
    label->gameObject().SetActive(used);
    if (used) label->SetText(lines[i]);
  }
}

void MultipleLinesGameMessageView::SetTitle(const std::string& title) {
  Engine::Text* label = textTitle.Get();
  if (!label) return;
  label->gameObject().SetActive(!title.empty());
  if (!title.empty()) label->SetText(title);
}

Task<> MultipleLinesGameMessageView::ShowMessage(std::string title, std::vector<std::string> lines, float seconds,
                                                 CancellationToken token) {
  // Completes after the fade in, while the timed hide runs on by itself.
  return Present(std::move(title), std::move(lines), seconds, token, false);
}

Task<> MultipleLinesGameMessageView::ShowMessageWaiting(std::string title, std::vector<std::string> lines,
                                                        float seconds, CancellationToken token) {
  return Present(std::move(title), std::move(lines), seconds, token, true);
}

// The old source is cancelled before the labels change, so the previous message's wait ends first.
// The new source is linked to the caller's token, so either the caller or the next message can
// cancel this one.
Task<> MultipleLinesGameMessageView::Present(std::string title, std::vector<std::string> lines, float seconds,
                                             CancellationToken token, bool waiting) {
  if (myToken) {
    if (!myToken->IsCancellationRequested()) myToken->Cancel();
    myToken->Dispose();  // unlinks it from its caller's token, which may live for the whole game
  }
  CancellationTokenSource source = CancellationTokenSource::CreateLinkedTokenSource(token);
  myToken = source;
  SetMessages(lines);
  SetTitle(title);
  Engine::Debug::Log(fmt::format("{}: {}{}{}", Name(), title, lines.empty() ? "" : " | ", fmt::join(lines, " | ")));
  Task<> shown = Show(source.Token());
  co_await shown;
  // Exactly -1 means no timer, so the message stays up until it is hidden or replaced. Other
  // values only select the timed path; the length comes from showTextTime, so 5 seconds passed
  // with showTextTime at 1 gives a stay of 1.
  if (IsDestroyed() || seconds == -1.0f) co_return;
  Task<> display = MessageTask(source);
  if (waiting) co_await display;
  else display.Forget();
}

// Holds its own copy of the source, because myToken may already belong to a newer message when the
// wait ends.
Task<> MultipleLinesGameMessageView::MessageTask(CancellationTokenSource source) {
  const CancellationToken token = source.Token();
  Task<> wait = timeAdapter->Delay(Utils::TimeSpan(showTextTime), token);
  co_await wait;
  if (IsDestroyed()) co_return;
  // A newer message cancelled this one's source and owns the view now.
  if (!myToken || myToken->Token() != token) co_return;
  // Runs on this message's token, so a message that arrives during the fade out cancels that token
  // before it shows itself.
  Task<> hidden = Hide(token);
  co_await hidden;
}

void MultipleLinesGameMessageView::Reflect(Engine::TypeBuilder<MultipleLinesGameMessageView>& t) {
  t.Base<View>()
      .Field("textMeshes", &MultipleLinesGameMessageView::textMeshes)
      .Field("textTitle", &MultipleLinesGameMessageView::textTitle)
      .Field("showTextTime", &MultipleLinesGameMessageView::showTextTime);
}

BRASK_REGISTER_COMPONENT(MultipleLinesGameMessageView);

}  // namespace Orvalis::Views
