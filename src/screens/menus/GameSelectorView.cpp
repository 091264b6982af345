/*
 * Turns a row of buttons into a single awaited answer. Each call numbers the buttons, waits on a
 * fresh completion source and then disarms them, while OnDestroy cancels a wait still open.
 */
#include "screens/menus/GameSelectorView.h"

#include "platform/core/Event.h"
#include "platform/reflection/Reflection.h"
#include "screens/menus/ButtonGameID.h"

namespace Orvalis::Views {

Engine::Task<std::int32_t> GameSelectorView::ShowAndWaitAnswer(Engine::CancellationToken token) {
  Show(token).Forget();
  Engine::TaskCompletionSource<std::int32_t> answer;
  // A second handle on the same result, which lets OnDestroy reach the wait.
  tcs = answer;
  Engine::Subscriptions pressed;
  for (std::size_t i = 0; i < gameButtonsIDs.size(); ++i) {
    ButtonGameID* button = gameButtonsIDs[i].Get();
    // An unset entry is skipped but keeps its number: with the second of three unset, the third
    // still answers 2.
    if (!button) continue;
    button->Init(static_cast<std::int32_t>(i));
    pressed += button->OnButtonClick.Add([answer](std::int32_t id) mutable { answer.TrySetResult(id); });
  }
  Engine::Task<std::int32_t> chosen = answer.Task();
  const std::int32_t id = co_await chosen;
  // A view destroyed after the press still returns the id, without touching its members.
  if (IsDestroyed()) co_return id;
  for (const auto& entry : gameButtonsIDs)
    if (ButtonGameID* button = entry.Get()) button->Deactive();
  tcs.reset();
  Hide(token).Forget();
  co_return id;
}

void GameSelectorView::OnDestroy() {
  if (tcs) tcs->TrySetCanceled();
  tcs.reset();
  View::OnDestroy();
}

void GameSelectorView::Reflect(Engine::TypeBuilder<GameSelectorView>& t) {
  t.Base<View>().Field("gameButtonsIDs", &GameSelectorView::gameButtonsIDs);
}

BRASK_REGISTER_COMPONENT(GameSelectorView);

}  // namespace Orvalis::Views
