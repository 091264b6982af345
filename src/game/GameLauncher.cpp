#include "game/GameLauncher.h"

#include <fmt/format.h>

#include "core/utils/ICancellationTokenProvider.h"
#include "flow/game/ISplashScreen.h"
#include "game/OrvalisGame.h"
#include "platform/async/FrameScheduler.h"
#include "platform/core/device/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/Event.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"

namespace Orvalis::Game {

namespace {
// Ends `first` once the time is up or the token is cancelled, whichever comes first; a source
// that has already ended stays as it is.
Engine::Task<> EndAfterRealtime(int milliseconds, Engine::CancellationToken token,
                                Engine::TaskCompletionSource<bool> first) {
  try {
    co_await Engine::RealtimeDelayMs(milliseconds, token);
  } catch (const Engine::OperationCanceled&) {
  }
  first.TrySetResult(false);
}
}  // namespace

void GameLauncher::Inject(Engine::Resolver& resolver) {
  ctProvider = &resolver.Resolve<Utils::ICancellationTokenProvider>();
}

void GameLauncher::Start() { LaunchGame(ctProvider->GetToken()).Forget(); }

Engine::Task<> GameLauncher::LaunchGame(Engine::CancellationToken token) {
  if (ISplashScreen* splash = splashScreen.Get()) {
    splashFinished.emplace();
    Engine::TaskCompletionSource<bool> first = *splashFinished;
    Engine::Subscription onSplashFinished = splash->OnSplashFinished.Add([this] {
      if (splashFinished) splashFinished->TrySetResult(true);
    });
    splash->Play();
    Engine::CancellationTokenSource timeout = Engine::CancellationTokenSource::CreateLinkedTokenSource(token);
    EndAfterRealtime(SplashTimeoutMs, timeout.Token(), first).Forget();
    Engine::Task<bool> splashEnded = first.Task();
    co_await splashEnded;
    timeout.Cancel();
    timeout.Dispose();
    onSplashFinished.Reset();
    splashFinished.reset();
  } else {
    Engine::Debug::LogWarning(fmt::format("{}: 'splashScreen' is not set; the game starts without a splash", Name()));
  }

  OrvalisGame* game = gameToLaunch.Get();
  if (!game) {
    Engine::Debug::LogError(fmt::format("{}: 'gameToLaunch' is not set; no game runs", Name()));
    co_return;
  }
  Engine::Task<bool> sequence = game->PlayGameSequence(token);
  co_await sequence;
  ctProvider->CancelToken();
  // The sequence returns only when the player closes the game: nothing is left to run.
  Engine::Application::Quit();
}

void GameLauncher::Reflect(Engine::TypeBuilder<GameLauncher>& t) {
  t.Field("gameToLaunch", &GameLauncher::gameToLaunch).Field("splashScreen", &GameLauncher::splashScreen);
}

BRASK_REGISTER_COMPONENT(GameLauncher);

}  // namespace Orvalis::Game
