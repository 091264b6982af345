#pragma once
// What an order code plays after the last interaction of a sequence: each completes when its
// feedback has run, on game time, ending at its next wait when the token is cancelled.
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace Orvalis::Game::Puzzles {

class IWrongPasswordFeedback {
 public:
  virtual ~IWrongPasswordFeedback() = default;
  virtual Engine::Task<> ShowWrongPasswordFeedback(Engine::CancellationToken token) = 0;
};

class IRightPasswordFeedback {
 public:
  virtual ~IRightPasswordFeedback() = default;
  virtual Engine::Task<> ShowRightPasswordFeedback(Engine::CancellationToken token) = 0;
};

}  // namespace Orvalis::Game::Puzzles
