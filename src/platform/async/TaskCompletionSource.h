#pragma once
// A task completed by hand: a copyable handle to one shared task state. Completing it resumes the
// task's awaiters synchronously, before the call returns. The Try forms return false once the task
// has ended; the Set forms throw std::logic_error then. When the last copy of a source is dropped
// before its task has ended, nothing can end it any more: the task is canceled and its awaiting
// frames are destroyed (never resumed), which frees what they hold.
#include <exception>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "platform/async/Task.h"

namespace Engine {

template <class T = void>
class TaskCompletionSource {
 public:
  TaskCompletionSource() : producer(std::make_shared<Producer>()), state(producer->state) {}

  Engine::Task<T> Task() const noexcept { return Engine::Task<T>(state); }

  template <class U = T>
    requires(!std::is_void_v<U>)
  bool TrySetResult(std::type_identity_t<U> value) {
    if (state->IsCompleted()) return false;
    state->value.emplace(std::move(value));
    Complete();
    return true;
  }
  template <class U = T>
    requires(std::is_void_v<U>)
  bool TrySetResult() {
    if (state->IsCompleted()) return false;
    Complete();
    return true;
  }
  bool TrySetException(std::exception_ptr failure) {
    if (!failure) throw std::invalid_argument("TrySetException needs an exception");
    if (state->IsCompleted()) return false;
    state->exception = std::move(failure);
    Complete();
    return true;
  }
  bool TrySetCanceled() { return TrySetException(std::make_exception_ptr(OperationCanceled())); }

  template <class U = T>
    requires(!std::is_void_v<U>)
  void SetResult(std::type_identity_t<U> value) {
    Require(TrySetResult<U>(std::move(value)));
  }
  template <class U = T>
    requires(std::is_void_v<U>)
  void SetResult() {
    Require(TrySetResult<U>());
  }
  void SetException(std::exception_ptr failure) { Require(TrySetException(std::move(failure))); }
  void SetCanceled() { Require(TrySetCanceled()); }

 private:
  using State = detail::StateOf<T>;
  // Shared by the copies of one source; the last one to go releases a task left pending.
  struct Producer {
    std::shared_ptr<State> state = std::make_shared<State>();
    Producer() = default;
    Producer(const Producer&) = delete;
    Producer& operator=(const Producer&) = delete;
    ~Producer() {
      if (!state->IsCompleted()) state->Abandon();
    }
  };

  void Complete() {
    // A continuation may drop this source: keep the state until every one has run.
    std::shared_ptr<State> alive = state;
    alive->Publish();
    alive->RunContinuations();
  }
  static void Require(bool done) {
    if (!done) throw std::logic_error("The task has already completed.");
  }

  std::shared_ptr<Producer> producer;
  std::shared_ptr<State> state;  // producer's, kept at hand
};

}  // namespace Engine
