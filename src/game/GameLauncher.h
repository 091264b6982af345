#pragma once
// Runs the application's one game sequence. When it starts, it plays the splash and gives it
// 5 s of real time (the game clock and the pause do not count) to report its end; then it awaits
// `gameToLaunch` with the application token, whatever that answers, and cancels the token and
// quits the application when it returns. A splash still playing at the time-out plays on. Without
// a splash the game starts at once; without a game nothing runs and the token stays as it is
// (both reported).
#include <optional>

#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/async/TaskCompletionSource.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Orvalis::Utils {
class ICancellationTokenProvider;
}

namespace Orvalis::Game {

class ISplashScreen;
class OrvalisGame;

class GameLauncher final : public Engine::Component {
 public:
  static constexpr int SplashTimeoutMs = 5000;

  static void Reflect(Engine::TypeBuilder<GameLauncher>& t);
  void Inject(Engine::Resolver& resolver) override;

  // Started once, by Start, with the application token; nobody awaits it.
  Engine::Task<> LaunchGame(Engine::CancellationToken token);

 protected:
  void Start() override;

 private:
  Engine::Ref<OrvalisGame> gameToLaunch;   // authored
  Engine::Ref<ISplashScreen> splashScreen;  // authored
  Utils::ICancellationTokenProvider* ctProvider = nullptr;  // injected

  // Exists only while the launch waits for the splash: a late report finds none.
  std::optional<Engine::TaskCompletionSource<bool>> splashFinished;
};

}  // namespace Orvalis::Game
