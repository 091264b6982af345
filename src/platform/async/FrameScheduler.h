#pragma once
// The engine's per-frame waits (main thread only). The frame loop owns the TimeState and one
// FrameScheduler, installs it, calls RunFrameWaits() once per frame after Update,
// RunEndOfFrameWaits() at the end of the frame and Shutdown() when it stops.
// Every wait suspends and is first tested in the next pass (a wait made during a pass waits for
// the following one); waits are tested and resumed in the order they were made, and a resumed
// coroutine continues inside that pass. Game-time waits hold still while the time scale is 0.
// A cancelled token ends a wait at its next test, even while time stands still: the awaiter then
// completes normally and await_resume() returns true, so the caller decides whether that is a
// cancellation (DelayMs throws OperationCanceled, DelaySpan just returns).
// A wait whose coroutine is destroyed unlinks itself; Shutdown() destroys every waiting frame.
// Game-time and real-time waits sit in queues ordered by due time, so a pass costs what ends in
// it, not what sleeps; the other waits are tested every pass. A wait never resumes a coroutine
// whose object has been destroyed: that frame is destroyed instead.
#include <coroutine>
#include <cstddef>
#include <exception>
#include <functional>
#include <type_traits>
#include <vector>

#include "platform/async/CancellationToken.h"
#include "platform/async/IntrusiveList.h"
#include "platform/async/Task.h"
#include "platform/async/TaskRuntime.h"
#include "platform/core/Time.h"

namespace Engine {

class FrameScheduler;

// Base of the wait awaiters: suspends until a pass of the installed scheduler finds it done.
// Made by the functions below; neither copyable nor movable (it is linked while suspended).
class FrameWait : public detail::ListNode {
 public:
  FrameWait(const FrameWait&) = delete;
  FrameWait& operator=(const FrameWait&) = delete;

  bool await_ready() const noexcept { return false; }
  template <class P>
  void await_suspend(std::coroutine_handle<P> awaiting) noexcept {
    static_assert(std::is_base_of_v<detail::FrameNode, P>, "waits are awaited from Task coroutines");
    frame = &awaiting.promise();
    Enqueue();
  }

 protected:
  enum class Pass { Frame, EndOfFrame };
  explicit FrameWait(Pass pass);  // binds to FrameScheduler::Current()
  ~FrameWait() = default;
  FrameScheduler& Scheduler() const noexcept { return *scheduler; }
  bool timed = false;  // a SecondsWait: queued by due time

  // Tested once per pass; true ends the wait.
  virtual bool Done() = 0;
  const TimeState& Clock() const noexcept;
  void RethrowFailure() const;

 private:
  friend class FrameScheduler;
  void Enqueue() noexcept;
  bool Test() noexcept;

  FrameScheduler* scheduler;
  Pass pass;
  unsigned long long order = 0;  // when it was queued: waits end in this order within a pass
  detail::FrameNode* frame = nullptr;
  std::exception_ptr failure;  // thrown by the test; rethrown inside the awaiting coroutine
};

// Ends once its clock has advanced by `seconds` since it was made, or its token is cancelled.
class SecondsWait final : public FrameWait {
 public:
  enum class On { GameTime, RealTime };
  SecondsWait(double seconds, CancellationToken token, On clock);
  ~SecondsWait();
  // True when it ended because the token was cancelled.
  bool await_resume() const noexcept { return canceled; }

 private:
  friend class FrameScheduler;
  bool Done() override;
  double Now() const noexcept;

  double seconds;
  CancellationToken token;
  On clock;
  double start;
  double due;  // start + seconds: its place in the time queue
  bool canceled = false;
  static constexpr size_t kNotQueued = static_cast<size_t>(-1);
  size_t heapIndex = kNotQueued;  // place in its clock's time queue while in it
  bool registered = false;
  CancellationTokenRegistration onCancel;  // moves it out of the time queue to be tested
};

// Ends when the predicate reads `until` (WaitUntil: true, WaitWhile: false) or the token is
// cancelled. An exception from the predicate ends the wait and is rethrown to the coroutine.
class PredicateWait final : public FrameWait {
 public:
  PredicateWait(std::function<bool()> predicate, bool until, CancellationToken token);
  bool await_resume() const;  // true when it ended because the token was cancelled

 private:
  bool Done() override;

  std::function<bool()> predicate;
  bool until;
  CancellationToken token;
  bool canceled = false;
};

// Ends in the wait pass of a frame later than the one it was made in, or once cancelled.
class NextFrameWait final : public FrameWait {
 public:
  explicit NextFrameWait(CancellationToken token);
  bool await_resume() const noexcept { return canceled; }  // true when cancelled

 private:
  bool Done() override;

  CancellationToken token;
  long startFrame;
  bool canceled = false;
};

// Ends in the next end-of-frame pass.
class EndOfFrameWait final : public FrameWait {
 public:
  EndOfFrameWait();
  void await_resume() const noexcept {}

 private:
  bool Done() override { return true; }
};

class FrameScheduler {
 public:
  explicit FrameScheduler(const TimeState& time) noexcept;
  ~FrameScheduler();  // shuts down, and uninstalls itself if installed
  FrameScheduler(const FrameScheduler&) = delete;
  FrameScheduler& operator=(const FrameScheduler&) = delete;

  // The installed scheduler; throws std::logic_error when none is.
  static FrameScheduler& Current();
  static void Install(FrameScheduler* scheduler) noexcept;  // null uninstalls

  const TimeState& Clock() const noexcept { return time; }

  void RunFrameWaits();
  void RunEndOfFrameWaits();
  // Destroys every waiting coroutine frame (which cancels their tasks and their awaiters).
  void Shutdown() noexcept;

  size_t PendingWaitCount() const noexcept;

 private:
  friend class FrameWait;
  friend class SecondsWait;
  using List = detail::IntrusiveList<FrameWait>;
  struct Queue {
    List waiting;  // made before the running pass, or tested and kept
    List testing;  // the snapshot a pass is working through
    List kept;     // tested this pass and still waiting
    bool running = false;
  };
  // A binary min-heap of timed waits by (due, order); each wait knows its index.
  struct TimeQueue {
    std::vector<SecondsWait*> heap;
    void Push(SecondsWait* wait);
    void Remove(SecondsWait* wait) noexcept;
    void SiftUp(size_t i) noexcept;
    void SiftDown(size_t i) noexcept;
    void Place(size_t i, SecondsWait* wait) noexcept;
    static bool Earlier(const SecondsWait* a, const SecondsWait* b) noexcept;
  };

  void RunPass(Queue& queue);
  void RunFramePass();
  void CollectDueTimedWaits();
  void QueueTimed(SecondsWait& wait);
  void OnTimedCanceled(SecondsWait& wait) noexcept;
  TimeQueue& TimeQueueOf(const SecondsWait& wait) noexcept;
  static void Resume(FrameWait& wait) noexcept;
  static void DestroyWaiting(List& list) noexcept;
  static void DestroyWaiting(TimeQueue& queue) noexcept;

  const TimeState& time;
  Queue frameWaits;
  Queue endOfFrameWaits;
  TimeQueue gameTimeWaits;
  TimeQueue realTimeWaits;
  List canceledTimed;  // timed waits whose token was cancelled: tested in the next pass
  List dueTimed;       // the timed waits a running frame pass ends, in order
  unsigned long long nextOrder = 0;
  unsigned long long passStart = 0;    // the order of the first wait made during the running pass
  unsigned long long passCurrent = 0;  // the order of the wait the pass is at
};

SecondsWait WaitForSeconds(float seconds, CancellationToken token = {});
SecondsWait WaitForSecondsRealtime(float seconds, CancellationToken token = {});
PredicateWait WaitUntil(std::function<bool()> predicate, CancellationToken token = {});
PredicateWait WaitWhile(std::function<bool()> predicate, CancellationToken token = {});
NextFrameWait NextFrame(CancellationToken token = {});
EndOfFrameWait WaitForEndOfFrame();

// Game-time delays in the two forms game code uses: DelayMs ends as cancelled (throws
// OperationCanceled) when the token is cancelled by the time the wait ends; DelaySpan completes
// normally either way.
Task<> DelayMs(int milliseconds, CancellationToken token = {});
Task<> DelaySpan(double seconds, CancellationToken token = {});
// DelayMs on the unscaled clock: real time, which neither the time scale nor a pause holds.
// Headless runs step that clock by the fixed delta too, so it stays deterministic.
Task<> RealtimeDelayMs(int milliseconds, CancellationToken token = {});

}  // namespace Engine
