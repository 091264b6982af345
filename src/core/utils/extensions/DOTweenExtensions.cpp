/*
 * Bridges a tween's callbacks to a coroutine: completion and kill both feed one completion source,
 * and a cancelled token reaches it by way of the kill.
 */
#include "core/utils/extensions/DOTweenExtensions.h"

#include "platform/async/TaskCompletionSource.h"

namespace Orvalis::Utils::Extensions {

Engine::Task<> DOTweenExtensions::DOAsync(Engine::TweenHandle tween, Engine::CancellationToken token) {
  if (token.IsCancellationRequested()) co_return;
  if (!tween || !tween->IsActive() || tween->IsComplete()) co_return;
  Engine::CancellationTokenRegistration registration = token.Register([tween] { tween->Kill(false); });
  Engine::TaskCompletionSource<bool> source;
  // Both callbacks hold copies of the source that share one result; TrySetResult lets a second
  // callback, such as a kill after completion, pass without effect.
  auto finish = [source]() mutable { source.TrySetResult(true); };
  Engine::Subscription onComplete = tween->OnComplete.Add(finish);
  Engine::Subscription onKill = tween->OnKill.Add(finish);
  Engine::Task<bool> task = source.Task();
  if (!task.IsCompleted()) co_await task;
  // From here on a later cancel no longer kills the tween through this call.
  onComplete.Reset();
  onKill.Reset();
  registration.Dispose();
}

}  // namespace Orvalis::Utils::Extensions
