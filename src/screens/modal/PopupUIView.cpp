/*
 * Shows a message box as a coroutine that ends with the answer of the pressed button. Each call
 * starts the show, fills in the texts, stores a completion source in pending and lets the button
 * listeners complete it; after the press it drops finished answers, unhooks the buttons and starts
 * the hide. ShowCancelLater runs beside the two-button form. The pending list lets OnDestroy end
 * the waits that no press can answer any more.
 */
#include "screens/modal/PopupUIView.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "core/services/ILocalizationService.h"
#include "core/utils/ITimeAdapter.h"
#include "core/utils/Milliseconds.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Text.h"

namespace Orvalis::Views {

using Engine::CancellationToken;
using Engine::Task;
using Engine::TaskCompletionSource;

void PopupUIView::Inject(Engine::Resolver& resolver) {
  View::Inject(resolver);
  timeAdapter = &resolver.Resolve<Utils::ITimeAdapter>();
  localizationService = &resolver.Resolve<Game::ILocalizationService>();
}

void PopupUIView::SetMessageText(std::string value) {
  if (Engine::Text* label = messageText.Get()) label->SetText(std::move(value));
}

void PopupUIView::SetMessages(const std::optional<std::vector<std::string>>& messages) {
  // An absent list leaves the old text, while a list with no entries goes on and sets an empty
  // text.
  if (!messages) return;
  std::string text;
  for (size_t i = 0; i < messages->size(); ++i) {
    // The break goes before each line but the first, so two messages give one break and none at
    // the end.
    if (i > 0) text += '\n';
    text += localizationService->GetLocalizedText((*messages)[i]);
  }
  Engine::Debug::Log(fmt::format("{}: {}", Name(), text));
  SetMessageText(std::move(text));
}

void PopupUIView::SetLabel(const Engine::Ref<Engine::Text>& label, const std::string& key) {
  if (key.empty()) return;
  if (Engine::Text* text = label.Get()) text->SetText(localizationService->GetLocalizedText(key));
}

namespace {
void SetActive(const Engine::Ref<Engine::Button>& button, bool active) {
  if (Engine::Button* b = button.Get()) b->gameObject().SetActive(active);
}
}  // namespace

Task<bool> PopupUIView::ShowAcceptPopUp(std::optional<std::vector<std::string>> messages, std::string accept,
                                        CancellationToken token) {
  // The fade-in is not awaited, so the texts and listeners are set up without waiting for it to
  // finish.
  Show(token).Forget();
  SetMessages(messages);
  SetActive(acceptButton, true);
  SetLabel(acceptText, accept);
  // Hides a cancel button that an earlier two-button popup may have left visible.
  SetActive(cancelButton, false);
  TaskCompletionSource<bool> answer;
  // The copies in pending and in the listener stand for the same answer: completing one of them
  // completes the task awaited below.
  pending.push_back(answer);
  if (Engine::Button* button = acceptButton.Get())
    button->onClick.AddListener([answer]() mutable { answer.TrySetResult(true); });
  Task<bool> pressed = answer.Task();
  co_await pressed;
  // Leaves before touching the buttons or pending, which belong to the destroyed view.
  if (IsDestroyed()) co_return true;
  // Erases whatever is completed, which can be more than this call's own answer when overlapping
  // popups share a press.
  std::erase_if(pending, [&](const TaskCompletionSource<bool>& p) { return p.Task().IsCompleted(); });
  if (Engine::Button* button = acceptButton.Get()) button->onClick.RemoveAllListeners();
  Hide(token).Forget();
  co_return true;
}

Task<bool> PopupUIView::ShowAcceptCancelPopUp(std::optional<std::vector<std::string>> messages, std::string accept,
                                              std::string cancel, CancellationToken token) {
  Show(token).Forget();
  // Hidden from the start, although its listener is added below at once; ShowCancelLater only
  // makes the button visible.
  SetActive(cancelButton, false);
  SetMessages(messages);
  SetActive(acceptButton, true);
  SetLabel(acceptText, accept);
  SetLabel(cancelText, cancel);
  TaskCompletionSource<bool> answer;
  pending.push_back(answer);
  if (Engine::Button* button = acceptButton.Get())
    button->onClick.AddListener([answer]() mutable { answer.TrySetResult(true); });
  if (Engine::Button* button = cancelButton.Get())
    button->onClick.AddListener([answer]() mutable { answer.TrySetResult(false); });
  // Runs on its own copy of the answer and is not awaited, so an early accept does not have to sit
  // out the delay.
  ShowCancelLater(answer).Forget();
  Task<bool> pressed = answer.Task();
  const bool accepted = co_await pressed;
  if (IsDestroyed()) co_return accepted;
  std::erase_if(pending, [&](const TaskCompletionSource<bool>& p) { return p.Task().IsCompleted(); });
  if (Engine::Button* button = acceptButton.Get()) button->onClick.RemoveAllListeners();
  if (Engine::Button* button = cancelButton.Get()) button->onClick.RemoveAllListeners();
  Hide(token).Forget();
  co_return accepted;
}

Task<> PopupUIView::ShowCancelLater(TaskCompletionSource<bool> answer) {
  const int milliseconds = Orvalis::Utils::Milliseconds(cancelButtonAppearDelay);
  Task<> delay = timeAdapter->Delay(milliseconds);
  co_await delay;
  // The delay takes no token and can outlast the popup. Once the answer is in, the view may be
  // hiding or already showing another popup, so the cancel button is left alone.
  if (IsDestroyed() || answer.Task().IsCompleted()) co_return;
  SetActive(cancelButton, true);
}

void PopupUIView::OnDestroy() {
  // A popup unloaded while it waits ends its callers' waits as cancelled rather than never.
  for (auto& answer : pending) answer.TrySetCanceled();
  pending.clear();
}

void PopupUIView::Reflect(Engine::TypeBuilder<PopupUIView>& t) {
  t.Base<View>()
      .Field("acceptButton", &PopupUIView::acceptButton)
      .Field("cancelButton", &PopupUIView::cancelButton)
      .Field("messageText", &PopupUIView::messageText)
      .Field("acceptText", &PopupUIView::acceptText)
      .Field("cancelText", &PopupUIView::cancelText)
      .Field("cancelButtonAppearDelay", &PopupUIView::cancelButtonAppearDelay);
}

BRASK_REGISTER_COMPONENT(PopupUIView);

}  // namespace Orvalis::Views
