/*
 * Lets the player's choice in the main menu resume a waiting coroutine. StartGame waits on a
 * completion source, which the Play button answers with true and CloseGame with false; the other
 * two views add nothing to View.
 */
#include "app/demo/DemoViews.h"

#include <fmt/format.h>

#include "platform/core/Debug.h"
#include "platform/reflection/Reflection.h"

namespace brask::demo {

void DemoMainMenu::Start() {
  View::Start();
  if (Engine::Button* button = playButton.Get())
    playClicked = button->onClick
                      .AddListener([this] {
                        Engine::Debug::Log("Main menu: Play");
                        answer.TrySetResult(true);
                      })
                      .ToSubscription();
}

Engine::Task<bool> DemoMainMenu::StartGame(Engine::CancellationToken) {
  Engine::Debug::Log("Main menu: waiting for the player");
  // A source takes one result, so each call needs a fresh one; otherwise an earlier answer would
  // end this wait at once.
  answer = Engine::TaskCompletionSource<bool>();
  Engine::Task<bool> chosen = answer.Task();
  const bool start = co_await chosen;
  // Hiding is started but not awaited, so the answer does not wait for it.
  Engine::Task<> hide = Hide(Engine::CancellationToken());
  hide.Forget();
  co_return start;
}

void DemoMainMenu::CloseGame() {
  Engine::Debug::Log("Main menu: the game is closed");
  answer.TrySetResult(false);
}

void DemoMainMenu::Reflect(Engine::TypeBuilder<DemoMainMenu>& t) {
  t.Base<View>().Field("playButton", &DemoMainMenu::playButton);
}
void DemoPlayMenu::Reflect(Engine::TypeBuilder<DemoPlayMenu>& t) { t.Base<View>(); }
void DemoPauseView::Reflect(Engine::TypeBuilder<DemoPauseView>& t) { t.Base<View>(); }

BRASK_REGISTER_COMPONENT(DemoMainMenu);
BRASK_REGISTER_COMPONENT(DemoPlayMenu);
BRASK_REGISTER_COMPONENT(DemoPauseView);

}  // namespace brask::demo
