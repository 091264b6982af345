#pragma once
// Task<T>: the engine's async method. A Task coroutine starts eagerly and runs synchronously to its
// first suspension; the Task object is a cheap copyable handle to a shared state (result or
// exception, waiting continuations). Dropping it does not stop the coroutine. When a task ends,
// its awaiters resume synchronously inside the completing call, in the order they started
// awaiting; awaiting a finished task does not suspend.
// An exception leaving the coroutine reaches whoever awaits it. A failure nobody observes (awaits,
// or reads through Result, Exception or IsFaulted) goes to the developer log: at once after
// Forget(), else when the last handle of the task is dropped. Task is [[nodiscard]]: keep it,
// await it, or say Forget().
// A coroutine whose first parameter (the object, for a member) has weak_from_this() keeps that
// object alive until the frame is destroyed, if a shared_ptr owns it at the call; for an engine
// object or a container's service (a FrameOwner) the frame also belongs to it, and is destroyed
// rather than resumed once the object is destroyed or the service's container has gone (see
// TaskRuntime.h).
// A frame destroyed before it ends (shutdown, its object destroyed, or what it awaits can never
// finish) leaves its task canceled and destroys the frames awaiting it, which are never resumed.
// A default-constructed Task is already completed, with a value-initialised result.
// Tasks are awaitable only from Task coroutines.
#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

#include "platform/async/CancellationToken.h"
#include "platform/async/IntrusiveList.h"
#include "platform/async/TaskRuntime.h"

namespace Engine {

class Object;
template <class T = void>
class Task;
template <class T>
class TaskCompletionSource;

namespace detail {

bool IsCancellation(const std::exception_ptr& failure) noexcept;

// A suspended coroutine linked into the state it awaits.
struct Waiter : ListNode {
  FrameNode* frame = nullptr;
};

class TaskStateBase {
 public:
  enum class Status : unsigned char { Pending, Succeeded, Faulted, Canceled };

  TaskStateBase() = default;
  ~TaskStateBase();  // logs a failure nobody observed
  TaskStateBase(const TaskStateBase&) = delete;
  TaskStateBase& operator=(const TaskStateBase&) = delete;

  bool IsCompleted() const noexcept { return status != Status::Pending; }

  // Marks the stored outcome (exception, else the value) as final.
  void Publish() noexcept;
  // Resumes the waiters in arrival order; the caller keeps the state alive meanwhile.
  void RunContinuations() noexcept;
  // The producing frame died without finishing: canceled, and its waiters are destroyed.
  void Abandon() noexcept;
  void Forget() noexcept;

  Status status = Status::Pending;
  bool forgotten = false;
  bool observed = false;  // awaited, or its outcome read: its failure is someone's to handle
  std::exception_ptr exception;
  std::string origin;  // names the failed coroutine's object for the log (" of X on 'Y'")
  IntrusiveList<Waiter> waiters;
};

template <class T>
struct TaskState : TaskStateBase {
  std::optional<T> value;
};

template <class T>
struct StateOfT {
  using type = TaskState<T>;
};
template <>
struct StateOfT<void> {
  using type = TaskStateBase;
};
template <class T>
using StateOf = typename StateOfT<T>::type;

template <class T>
T ResultOf(const StateOf<T>* state) {
  if (!state) {
    if constexpr (std::is_void_v<T>) {
      return;
    } else if constexpr (std::is_default_constructible_v<T>) {
      return T();
    } else {
      throw std::logic_error("Result() of a default-constructed task");
    }
  }
  if (state->exception) std::rethrow_exception(state->exception);
  if constexpr (!std::is_void_v<T>) return *state->value;
}

template <class T>
class TaskAwaiter {
 public:
  explicit TaskAwaiter(std::shared_ptr<StateOf<T>> state) noexcept : state(std::move(state)) {}
  TaskAwaiter(const TaskAwaiter&) = delete;
  TaskAwaiter& operator=(const TaskAwaiter&) = delete;

  bool await_ready() const noexcept {
    if (!state) return true;
    state->observed = true;
    return state->IsCompleted();
  }
  template <class P>
  void await_suspend(std::coroutine_handle<P> awaiting) noexcept {
    static_assert(std::is_base_of_v<FrameNode, P>, "a Task is awaited from a Task coroutine");
    waiter.frame = &awaiting.promise();
    state->waiters.PushBack(&waiter);
  }
  T await_resume() const { return ResultOf<T>(state.get()); }

 private:
  std::shared_ptr<StateOf<T>> state;
  Waiter waiter;  // declared last: unlinks before the state is released
};

template <class Self>
concept SharedFromThis = requires(Self& self) { self.weak_from_this().lock(); };

struct FinalAwaiter {
  bool await_ready() const noexcept { return false; }
  template <class P>
  void await_suspend(std::coroutine_handle<P> frame) const noexcept {
    // This awaiter lives in the frame: move what is needed to the stack before destroying it.
    std::shared_ptr<TaskStateBase> state = frame.promise().TakeState();
    state->Publish();
    DestroyFrame(&frame.promise());
    state->RunContinuations();
  }
  void await_resume() const noexcept {}
};

class PromiseBase : public FrameNode {
 public:
  PromiseBase() noexcept = default;
  template <class Self, class... Args>
  explicit PromiseBase(Self& self, Args&...) noexcept {
    if constexpr (SharedFromThis<Self>) {
      keepAlive = self.weak_from_this().lock();
      if constexpr (std::is_base_of_v<FrameOwner, std::remove_cv_t<Self>>)
        if (keepAlive) AttachToOwner(*this, self);
    }
  }
  ~PromiseBase() {
    ownerLink.Unlink();  // before keepAlive lets the owner (which holds the list) go
    if (state) state->Abandon();
  }

  std::suspend_never initial_suspend() const noexcept { return {}; }
  FinalAwaiter final_suspend() const noexcept { return {}; }
  void unhandled_exception() noexcept {
    state->exception = std::current_exception();
    if (owner) {
      try {
        state->origin = DescribeTaskOwner(owner);
      } catch (...) {
      }
    }
  }

  std::shared_ptr<TaskStateBase> TakeState() noexcept { return std::move(state); }

 protected:
  std::shared_ptr<const void> keepAlive;  // the object whose member coroutine this is
  std::shared_ptr<TaskStateBase> state;   // null once the outcome is published
};

template <class T>
class TaskPromise : public PromiseBase {
 public:
  TaskPromise() noexcept = default;
  template <class Self, class... Args>
  explicit TaskPromise(Self& self, Args&... args) noexcept : PromiseBase(self, args...) {}

  Task<T> get_return_object();

  template <class U = T>
  void return_value(U&& value) {
    static_cast<TaskState<T>&>(*state).value.emplace(std::forward<U>(value));
  }
};

template <>
class TaskPromise<void> : public PromiseBase {
 public:
  TaskPromise() noexcept = default;
  template <class Self, class... Args>
  explicit TaskPromise(Self& self, Args&... args) noexcept : PromiseBase(self, args...) {}

  Task<void> get_return_object();
  void return_void() const noexcept {}
};

}  // namespace detail

template <class T>
class [[nodiscard]] Task {
 public:
  using promise_type = detail::TaskPromise<T>;
  using ValueType = T;

  Task() noexcept = default;
  // A Task<U> seen as a Task<> (same state, result ignored).
  template <class U>
    requires(std::is_void_v<T> && !std::is_void_v<U>)
  Task(const Task<U>& other) noexcept : state(other.state) {}

  bool IsCompleted() const noexcept { return !state || state->IsCompleted(); }
  bool IsCompletedSuccessfully() const noexcept {
    return !state || state->status == detail::TaskStateBase::Status::Succeeded;
  }
  // Ended with an exception other than OperationCanceled.
  bool IsFaulted() const noexcept {
    if (!state || state->status != detail::TaskStateBase::Status::Faulted) return false;
    state->observed = true;
    return true;
  }
  // Ended with OperationCanceled, or its frame was destroyed before it ended.
  bool IsCanceled() const noexcept {
    return state && state->status == detail::TaskStateBase::Status::Canceled;
  }
  std::exception_ptr Exception() const noexcept {
    if (!IsCompleted() || !state) return nullptr;
    state->observed = true;
    return state->exception;
  }

  // The result; rethrows the failure. Throws std::logic_error while the task is running.
  T Result() const {
    if (!IsCompleted()) throw std::logic_error("Result() of a task that has not completed");
    if (state) state->observed = true;
    return detail::ResultOf<T>(state.get());
  }

  // Fire and forget: a failure other than cancellation goes to the developer log, at once if
  // the task has already failed, else when it fails.
  void Forget() const noexcept {
    if (state) state->Forget();
  }

  detail::TaskAwaiter<T> operator co_await() const noexcept
  {
    return detail::TaskAwaiter<T>(state);
  }

  static Task CompletedTask()
    requires std::is_void_v<T>
  {
    return Task(Completed(nullptr));
  }
  template <class U = T>
    requires(!std::is_void_v<U>)
  static Task FromResult(std::type_identity_t<U> value) {
    auto done = std::make_shared<State>();
    done->value.emplace(std::move(value));
    done->Publish();
    return Task(std::move(done));
  }
  static Task FromException(std::exception_ptr failure) {
    if (!failure) throw std::invalid_argument("FromException needs an exception");
    return Task(Completed(std::move(failure)));
  }
  static Task FromCanceled() { return FromException(std::make_exception_ptr(OperationCanceled())); }

 private:
  using State = detail::StateOf<T>;
  template <class>
  friend class Task;
  friend class detail::TaskPromise<T>;
  friend class TaskCompletionSource<T>;

  explicit Task(std::shared_ptr<State> state) noexcept : state(std::move(state)) {}

  static std::shared_ptr<State> Completed(std::exception_ptr failure) {
    auto done = std::make_shared<State>();
    done->exception = std::move(failure);
    done->Publish();
    return done;
  }

  std::shared_ptr<State> state;
};

namespace detail {

template <class T>
Task<T> TaskPromise<T>::get_return_object() {
  auto typed = std::make_shared<TaskState<T>>();
  state = typed;
  handle = std::coroutine_handle<TaskPromise>::from_promise(*this);
  return Task<T>(std::move(typed));
}

inline Task<void> TaskPromise<void>::get_return_object() {
  state = std::make_shared<TaskStateBase>();
  handle = std::coroutine_handle<TaskPromise>::from_promise(*this);
  return Task<void>(state);
}

}  // namespace detail
}  // namespace Engine
