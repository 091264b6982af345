#pragma once
// Awaiting a tween. The task completes normally when the tween completes, when anybody kills it,
// and when the token is cancelled (which kills the tween where it is); it never ends as cancelled.
// A token already cancelled returns at once and leaves the tween playing; so does a tween that has
// already completed or been killed (no callback would come).
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/tween/Tween.h"

namespace Orvalis::Utils::Extensions {

class DOTweenExtensions {
 public:
  static Engine::Task<> DOAsync(Engine::TweenHandle tween, Engine::CancellationToken token = {});
};

}  // namespace Orvalis::Utils::Extensions
