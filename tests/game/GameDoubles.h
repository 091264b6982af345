#pragma once
// Stand-ins for the start-up's collaborators: a game sequence that records its runs and ends when
// the test says (or at once, when its answer is set beforehand), and a splash the test ends by
// hand. Both register for level data in GameDoubles.cpp.
#include "flow/game/ISplashScreen.h"
#include "game/OrvalisGame.h"
#include "platform/async/TaskCompletionSource.h"
#include "platform/core/Time.h"

namespace Orvalis::Testing {

class FakeGame final : public Game::OrvalisGame {
 public:
  static void Reflect(Engine::TypeBuilder<FakeGame>&) {}

  int runs = 0;
  double startedAt = -1.0;  // unscaled clock at the last run
  Engine::CancellationToken token;
  Engine::TaskCompletionSource<bool> answer;  // complete it to end the sequence

  Engine::Task<bool> PlayGameSequence(Engine::CancellationToken t) override {
    ++runs;
    startedAt = Engine::Time::UnscaledTime();
    token = t;
    return answer.Task();
  }
};

class FakeSplash final : public Engine::Component, public Game::ISplashScreen {
 public:
  static void Reflect(Engine::TypeBuilder<FakeSplash>&) {}

  int plays = 0;
  double playedAt = -1.0;  // unscaled clock

  void Play() override {
    ++plays;
    playedAt = Engine::Time::UnscaledTime();
  }
};

}  // namespace Orvalis::Testing
