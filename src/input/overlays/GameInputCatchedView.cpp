/*
 * Runs one escape attempt per Show: each call makes its own completion source, fades in through
 * the base view and then waits on that source. Press, ForceAction, Hide and OnDestroy all end the
 * wait through TrySetResult, so the first to arrive settles it and the others change nothing.
 * Inject must come before Show, which uses both injected services directly.
 */
#include "input/overlays/GameInputCatchedView.h"

#include "core/services/IGameRestarter.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Image.h"
#include "player/IPlayer.h"

namespace Orvalis::Game::Input {

void GameInputCatchedView::Inject(Engine::Resolver& resolver) {
  View::Inject(resolver);
  gameRestarter = &resolver.Resolve<IGameRestarter>();
  player = &resolver.Resolve<Player::IPlayer>();
}

Engine::Task<> GameInputCatchedView::Show(float seconds, Engine::CancellationToken token) {
  // An escape still under way ends before the next one begins.
  if (tcs) tcs->TrySetResult(true);
  // The local copy ties this wait to its own source, even after a later Show has put another one
  // in tcs.
  auto escape = std::make_shared<Engine::TaskCompletionSource<bool>>();
  tcs = escape;
  count = 0;
  if (Engine::Image* fill = slider.Get()) fill->SetFillAmount(1.0f);
  co_await View::Show(seconds, token);
  if (IsDestroyed()) co_return;
  // An overlapping earlier show may already have added its listener; a second one would count each
  // press twice.
  RemovePressHandler();
  if (Engine::Button* button = buttonFreePlayer.Get()) {
    pressHandler = button->onClick.AddListener([this] { Press(); });
    pressSubscribed = true;
  }
  Engine::Subscription endGame = gameRestarter->OnEndGame.Add([this] { ForceAction(); });
  Engine::Subscription catched = player->OnCatched.Add([this] { ForceAction(); });
  co_await escape->Task();
}

void GameInputCatchedView::Press() {
  ++count;
  // The casts avoid integer division. With maxCount 10, the third press gives 1 - 3/10 = 0.7 and
  // the tenth gives 0.
  if (Engine::Image* fill = slider.Get())
    fill->SetFillAmount(1.0f - static_cast<float>(count) / static_cast<float>(maxCount));
  if (count >= maxCount && tcs) tcs->TrySetResult(true);
}

void GameInputCatchedView::ForceAction() {
  if (tcs) tcs->TrySetResult(true);
}

void GameInputCatchedView::RemovePressHandler() {
  if (!pressSubscribed) return;
  if (Engine::Button* button = buttonFreePlayer.Get()) button->onClick.RemoveListener(pressHandler);
  pressSubscribed = false;
}

Engine::Task<> GameInputCatchedView::Hide(float seconds, Engine::CancellationToken token) {
  RemovePressHandler();
  if (tcs) tcs->TrySetResult(true);
  return View::Hide(seconds, token);
}

void GameInputCatchedView::OnDestroy() {
  RemovePressHandler();
  if (tcs) tcs->TrySetResult(true);
  View::OnDestroy();
}

void GameInputCatchedView::Reflect(Engine::TypeBuilder<GameInputCatchedView>& t) {
  t.Base<Views::View>()
      .Field("buttonFreePlayer", &GameInputCatchedView::buttonFreePlayer)
      .Field("slider", &GameInputCatchedView::slider)
      .Field("maxCount", &GameInputCatchedView::maxCount);
}

BRASK_REGISTER_COMPONENT(GameInputCatchedView);

}  // namespace Orvalis::Game::Input
