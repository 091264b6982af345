#include "platform/async/FrameScheduler.h"

#include <initializer_list>
#include <stdexcept>
#include <utility>

namespace Engine {
namespace {
FrameScheduler* installed = nullptr;
}  // namespace

FrameWait::FrameWait(Pass pass) : scheduler(&FrameScheduler::Current()), pass(pass) {}

const TimeState& FrameWait::Clock() const noexcept { return scheduler->time; }

void FrameWait::RethrowFailure() const {
  if (failure) std::rethrow_exception(failure);
}

void FrameWait::Enqueue() noexcept {
  FrameScheduler::Queue& queue =
      pass == Pass::Frame ? scheduler->frameWaits : scheduler->endOfFrameWaits;
  queue.waiting.PushBack(this);
}

bool FrameWait::Test() noexcept {
  try {
    return Done();
  } catch (...) {
    failure = std::current_exception();
    return true;
  }
}

SecondsWait::SecondsWait(double seconds, CancellationToken token, On clock)
    : FrameWait(Pass::Frame), seconds(seconds), token(std::move(token)), clock(clock), start(Now()) {}

double SecondsWait::Now() const noexcept {
  return clock == On::GameTime ? Clock().time : Clock().unscaledTime;
}

bool SecondsWait::Done() {
  if (token.IsCancellationRequested()) {
    canceled = true;
    return true;
  }
  return Now() - start >= seconds;
}

PredicateWait::PredicateWait(std::function<bool()> predicate, bool until, CancellationToken token)
    : FrameWait(Pass::Frame), predicate(std::move(predicate)), until(until), token(std::move(token)) {
  if (!this->predicate) throw std::invalid_argument("a wait needs a predicate");
}

bool PredicateWait::await_resume() const {
  RethrowFailure();
  return canceled;
}

bool PredicateWait::Done() {
  if (token.IsCancellationRequested()) {
    canceled = true;
    return true;
  }
  return predicate() == until;
}

NextFrameWait::NextFrameWait(CancellationToken token)
    : FrameWait(Pass::Frame), token(std::move(token)), startFrame(Clock().frameCount) {}

bool NextFrameWait::Done() {
  if (token.IsCancellationRequested()) {
    canceled = true;
    return true;
  }
  return Clock().frameCount > startFrame;
}

EndOfFrameWait::EndOfFrameWait() : FrameWait(Pass::EndOfFrame) {}

FrameScheduler::FrameScheduler(const TimeState& time) noexcept : time(time) {}

FrameScheduler::~FrameScheduler() {
  Shutdown();
  if (installed == this) installed = nullptr;
}

FrameScheduler& FrameScheduler::Current() {
  if (!installed)
    throw std::logic_error("No FrameScheduler is installed: frame waits need a running frame loop");
  return *installed;
}

void FrameScheduler::Install(FrameScheduler* scheduler) noexcept { installed = scheduler; }

void FrameScheduler::RunFrameWaits() { RunPass(frameWaits); }
void FrameScheduler::RunEndOfFrameWaits() { RunPass(endOfFrameWaits); }

void FrameScheduler::RunPass(Queue& queue) {
  if (queue.running) throw std::logic_error("A FrameScheduler pass was started inside itself");
  queue.running = true;
  // Waits made while the pass runs land in `waiting` and are first tested in the next pass.
  queue.testing.SpliceBack(queue.waiting);
  while (FrameWait* wait = queue.testing.PopFront()) {
    if (!wait->Test()) {
      queue.kept.PushBack(wait);
      continue;
    }
    // Exceptions stay inside the resumed coroutine's task; the wait may be gone afterwards.
    wait->frame->handle.resume();
  }
  queue.waiting.SpliceFront(queue.kept);
  queue.running = false;
}

void FrameScheduler::DestroyWaiting(List& list) noexcept {
  // Destroying a frame can destroy others (their waits unlink): always take the current front.
  while (FrameWait* wait = list.PopFront()) detail::DestroyFrame(wait->frame);
}

void FrameScheduler::Shutdown() noexcept {
  for (Queue* queue : {&frameWaits, &endOfFrameWaits}) {
    DestroyWaiting(queue->testing);
    DestroyWaiting(queue->kept);
    DestroyWaiting(queue->waiting);
  }
}

size_t FrameScheduler::PendingWaitCount() const noexcept {
  size_t n = 0;
  for (const Queue* queue : {&frameWaits, &endOfFrameWaits})
    n += queue->waiting.Count() + queue->testing.Count() + queue->kept.Count();
  return n;
}

SecondsWait WaitForSeconds(float seconds, CancellationToken token) {
  return SecondsWait(seconds, std::move(token), SecondsWait::On::GameTime);
}

SecondsWait WaitForSecondsRealtime(float seconds, CancellationToken token) {
  return SecondsWait(seconds, std::move(token), SecondsWait::On::RealTime);
}

PredicateWait WaitUntil(std::function<bool()> predicate, CancellationToken token) {
  return PredicateWait(std::move(predicate), true, std::move(token));
}

PredicateWait WaitWhile(std::function<bool()> predicate, CancellationToken token) {
  return PredicateWait(std::move(predicate), false, std::move(token));
}

NextFrameWait NextFrame(CancellationToken token) { return NextFrameWait(std::move(token)); }

EndOfFrameWait WaitForEndOfFrame() { return EndOfFrameWait(); }

Task<> DelayMs(int milliseconds, CancellationToken token) {
  SecondsWait wait(milliseconds / 1000.0, token, SecondsWait::On::GameTime);
  const bool canceled = co_await wait;
  if (canceled) throw OperationCanceled();
}

Task<> RealtimeDelayMs(int milliseconds, CancellationToken token) {
  SecondsWait wait(milliseconds / 1000.0, token, SecondsWait::On::RealTime);
  const bool canceled = co_await wait;
  if (canceled) throw OperationCanceled();
}

Task<> DelaySpan(double seconds, CancellationToken token) {
  SecondsWait wait(seconds, token, SecondsWait::On::GameTime);
  co_await wait;
}

}  // namespace Engine
