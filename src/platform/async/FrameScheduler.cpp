/*
 * Suspends coroutines on wait objects and resumes them from two passes per frame. Awaiting gives a
 * wait its order number and queues it: timed waits go to one of two heaps sorted by due time, the
 * others to the list of their pass. The frame pass takes a snapshot of its list, pulls the due and
 * cancelled timed waits into dueTimed, and merges both by order number; what is not done goes
 * back. A resumed coroutine may queue, cancel or destroy other waits, so the loops read the front
 * of their lists afresh at each step.
 */
#include "platform/async/FrameScheduler.h"

#include <algorithm>
#include <cmath>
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
  // The number is taken when the coroutine suspends, not when the wait is constructed, and is kept
  // when an unfinished wait is queued again.
  order = scheduler->nextOrder++;
  if (timed) {
    scheduler->QueueTimed(static_cast<SecondsWait&>(*this));
    return;
  }
  FrameScheduler::Queue& queue =
      pass == Pass::Frame ? scheduler->frameWaits : scheduler->endOfFrameWaits;
  queue.waiting.PushBack(this);
}

bool FrameWait::Test() noexcept {
  try {
    return Done();
  } catch (...) {
    failure = std::current_exception();
    // A failed test counts as done, so that the coroutine is resumed and await_resume can rethrow
    // inside it.
    return true;
  }
}

SecondsWait::SecondsWait(double seconds, CancellationToken token, On clock)
    : FrameWait(Pass::Frame), seconds(seconds), token(std::move(token)), clock(clock), start(Now()) {
  timed = true;
  // The clock is read at construction, not at the co_await. Made at 10.0 for 2 seconds, the wait
  // is due at 12.0 even if it is first awaited at 11.0.
  due = start + seconds;
}

SecondsWait::~SecondsWait() {
  // List nodes unlink themselves, but the heap holds plain pointers, so a queued wait has to take
  // itself out.
  if (heapIndex != kNotQueued) Scheduler().TimeQueueOf(*this).Remove(this);
}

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
  // The parameter of the same name has been moved from by now; only the member can tell whether a
  // predicate was given.
  if (!this->predicate) throw std::invalid_argument("a wait needs a predicate");
}

bool PredicateWait::await_resume() const {
  RethrowFailure();
  return canceled;
}

bool PredicateWait::Done() {
  // Checked first, so the predicate is not called again once the token is cancelled.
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
  // Made while frameCount is 5, the wait is kept by a pass that still reads 5 and ends in the
  // first that reads 6.
  return Clock().frameCount > startFrame;
}

EndOfFrameWait::EndOfFrameWait() : FrameWait(Pass::EndOfFrame) {}

FrameScheduler::FrameScheduler(const TimeState& time) noexcept : time(time) {}

FrameScheduler::~FrameScheduler() {
  // Runs while the queues still exist, because the waits in the destroyed frames unlink from them.
  Shutdown();
  if (installed == this) installed = nullptr;
}

FrameScheduler& FrameScheduler::Current() {
  if (!installed)
    throw std::logic_error("No FrameScheduler is installed: frame waits need a running frame loop");
  return *installed;
}

void FrameScheduler::Install(FrameScheduler* scheduler) noexcept { installed = scheduler; }

void FrameScheduler::RunFrameWaits() { RunFramePass(); }
void FrameScheduler::RunEndOfFrameWaits() { RunPass(endOfFrameWaits); }

void FrameScheduler::RunPass(Queue& queue) {
  if (queue.running) throw std::logic_error("A FrameScheduler pass was started inside itself");
  queue.running = true;
  // Waits made while the pass runs land in `waiting` and are first tested in the next pass.
  queue.testing.SpliceBack(queue.waiting);
  while (FrameWait* wait = queue.testing.PopFront()) {
    if (!wait->Test()) {
      // Putting it back into testing would make this loop test it again in the same pass.
      queue.kept.PushBack(wait);
      continue;
    }
    Resume(*wait);
  }
  queue.waiting.SpliceFront(queue.kept);
  queue.running = false;
}

void FrameScheduler::Resume(FrameWait& wait) noexcept {
  // Exceptions stay inside the resumed coroutine's task; the wait may be gone afterwards.
  detail::ResumeFrame(wait.frame);
}

// The frame pass merges the tested waits with the timed waits that end in it, in the order they
// were queued, so ordering is as if every wait were tested every pass.
void FrameScheduler::RunFramePass() {
  Queue& queue = frameWaits;
  if (queue.running) throw std::logic_error("A FrameScheduler pass was started inside itself");
  queue.running = true;
  // Waits numbered from here on were queued during this pass and must not end in it.
  passStart = nextOrder;
  queue.testing.SpliceBack(queue.waiting);
  CollectDueTimedWaits();
  for (;;) {
    FrameWait* tested = queue.testing.Front();
    FrameWait* timedWait = dueTimed.Front();
    if (!tested && !timedWait) break;
    // Takes the lower order number. With 3 and 7 in testing and 5 in dueTimed, the pass goes 3, 5,
    // 7.
    FrameWait* wait = !timedWait || (tested && tested->order < timedWait->order) ? tested : timedWait;
    wait->Unlink();
    passCurrent = wait->order;
    if (!wait->Test()) {
      // The exact test can refuse a wait that the margin in CollectDueTimedWaits let through.
      if (wait->timed) QueueTimed(static_cast<SecondsWait&>(*wait));
      else queue.kept.PushBack(wait);
      continue;
    }
    Resume(*wait);
  }
  // Kept waits are older than those queued during the pass, so they go in front to keep the list
  // sorted by order.
  queue.waiting.SpliceFront(queue.kept);
  queue.running = false;
}

void FrameScheduler::CollectDueTimedWaits() {
  std::vector<FrameWait*> due;
  for (TimeQueue* timeQueue : {&gameTimeWaits, &realTimeWaits}) {
    auto& heap = timeQueue->heap;
    if (heap.empty()) continue;
    // All waits in one heap share a clock, so the front one can read it for the rest.
    const double now = heap.front()->Now();
    // The margin covers rounding between `start + seconds <= now` and the exact test,
    // `now - start >= seconds`; a candidate the exact test keeps goes back to its queue.
    const double limit = now + 1e-6 + std::abs(now) * 1e-12;
    // At now = 1,000,000 the relative term adds another 1e-6, which doubles the margin to 2e-6.
    while (!heap.empty() && heap.front()->due <= limit) {
      SecondsWait* wait = heap.front();
      timeQueue->Remove(wait);
      due.push_back(wait);
    }
  }
  while (FrameWait* wait = canceledTimed.PopFront()) due.push_back(wait);
  // The heaps give up waits by due time, but the merge needs queue order: if order 4 is due at 2.0
  // and order 9 at 1.5, a pass at 3.0 must still end 4 first.
  std::sort(due.begin(), due.end(), [](const FrameWait* a, const FrameWait* b) { return a->order < b->order; });
  for (FrameWait* wait : due) dueTimed.PushBack(wait);
}

FrameScheduler::TimeQueue& FrameScheduler::TimeQueueOf(const SecondsWait& wait) noexcept {
  return wait.clock == SecondsWait::On::GameTime ? gameTimeWaits : realTimeWaits;
}

void FrameScheduler::QueueTimed(SecondsWait& wait) {
  if (wait.token.IsCancellationRequested()) {
    // No need to enter a heap: the next frame pass collects this list whatever the due time.
    canceledTimed.PushBack(&wait);
    return;
  }
  TimeQueueOf(wait).Push(&wait);
  // The registration outlasts a trip out of the heap, so a wait queued again must not register
  // twice. The captured reference holds because a wait cannot move and onCancel goes when it does.
  if (wait.token.CanBeCanceled() && !wait.registered) {
    wait.registered = true;
    wait.onCancel = wait.token.Register([&wait] { wait.Scheduler().OnTimedCanceled(wait); });
  }
}

// Moves a cancelled wait from its heap to where it will be tested. Say the running pass began at
// order 20 and is now at 5: a wait numbered 12 joins dueTimed and ends in this pass, while 3,
// already passed, and 25, queued during the pass, go to canceledTimed for the next one.
void FrameScheduler::OnTimedCanceled(SecondsWait& wait) noexcept {
  if (wait.heapIndex == SecondsWait::kNotQueued) return;  // already due, or being tested
  TimeQueueOf(wait).Remove(&wait);
  // A wait the running pass has yet to reach ends in it, as a test of every wait would find.
  if (frameWaits.running && wait.order < passStart && wait.order > passCurrent) {
    // Inserting before the first higher number keeps dueTimed sorted, as the merge in RunFramePass
    // relies on.
    FrameWait* after = dueTimed.FindFirst([&](FrameWait* w) { return w->order > wait.order; });
    if (after) dueTimed.InsertBefore(&wait, after);
    else dueTimed.PushBack(&wait);
    return;
  }
  canceledTimed.PushBack(&wait);
}

void FrameScheduler::TimeQueue::Place(size_t i, SecondsWait* wait) noexcept {
  heap[i] = wait;
  wait->heapIndex = i;
}

bool FrameScheduler::TimeQueue::Earlier(const SecondsWait* a, const SecondsWait* b) noexcept {
  // Equal due times fall back to the order number, so no two waits tie.
  return a->due < b->due || (a->due == b->due && a->order < b->order);
}

void FrameScheduler::TimeQueue::Push(SecondsWait* wait) {
  heap.push_back(wait);
  wait->heapIndex = heap.size() - 1;
  SiftUp(heap.size() - 1);
}

// Takes out a wait from anywhere in the heap, which must contain it, by moving the last entry into
// its place.
void FrameScheduler::TimeQueue::Remove(SecondsWait* wait) noexcept {
  const size_t i = wait->heapIndex;
  wait->heapIndex = SecondsWait::kNotQueued;
  SecondsWait* last = heap.back();
  heap.pop_back();
  if (last == wait) return;
  Place(i, last);
  // The moved entry may come from another branch and be earlier than its new parent or later than
  // its new children. At most one of the two sifts moves it, and the second starts from wherever
  // the first left it.
  SiftUp(i);
  SiftDown(last->heapIndex);
}

void FrameScheduler::TimeQueue::SiftUp(size_t i) noexcept {
  SecondsWait* wait = heap[i];
  while (i > 0) {
    // The entry at 5 has its parent at (5 - 1) / 2 = 2, whose children are 5 and 6.
    const size_t parent = (i - 1) / 2;
    SecondsWait* p = heap[parent];
    if (!Earlier(wait, p)) break;
    Place(i, p);
    i = parent;
  }
  Place(i, wait);
}

void FrameScheduler::TimeQueue::SiftDown(size_t i) noexcept {
  SecondsWait* wait = heap[i];
  const size_t n = heap.size();
  for (;;) {
    size_t child = 2 * i + 1;
    if (child >= n) break;
    // The earlier child has to move up, or it would end below a later sibling.
    if (child + 1 < n && Earlier(heap[child + 1], heap[child])) ++child;
    SecondsWait* c = heap[child];
    if (!Earlier(c, wait)) break;
    Place(i, c);
    i = child;
  }
  Place(i, wait);
}

void FrameScheduler::DestroyWaiting(List& list) noexcept {
  // Destroying a frame can destroy others (their waits unlink): always take the current front.
  while (FrameWait* wait = list.PopFront()) detail::DestroyFrame(wait->frame);
}

void FrameScheduler::DestroyWaiting(TimeQueue& queue) noexcept {
  while (!queue.heap.empty()) {
    // Taking the last entry needs no sifting. It leaves the heap before its frame is destroyed, so
    // the wait's destructor finds kNotQueued and does not remove it again.
    SecondsWait* wait = queue.heap.back();
    queue.Remove(wait);
    detail::DestroyFrame(wait->frame);
  }
}

void FrameScheduler::Shutdown() noexcept {
  // Between passes only the waiting lists hold anything; testing, kept and dueTimed matter when a
  // resumed coroutine calls this during a pass.
  for (Queue* queue : {&frameWaits, &endOfFrameWaits}) {
    DestroyWaiting(queue->testing);
    DestroyWaiting(queue->kept);
    DestroyWaiting(queue->waiting);
  }
  DestroyWaiting(dueTimed);
  DestroyWaiting(canceledTimed);
  DestroyWaiting(gameTimeWaits);
  DestroyWaiting(realTimeWaits);
}

// A queued wait sits in exactly one of these containers; the one being tested or resumed is in
// none and is not counted.
size_t FrameScheduler::PendingWaitCount() const noexcept {
  size_t n = 0;
  for (const Queue* queue : {&frameWaits, &endOfFrameWaits})
    n += queue->waiting.Count() + queue->testing.Count() + queue->kept.Count();
  return n + dueTimed.Count() + canceledTimed.Count() + gameTimeWaits.heap.size() + realTimeWaits.heap.size();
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
  // Dividing by 1000.0 keeps the fraction: 1500 gives 1.5 seconds, where integer division would
  // give 1.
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
