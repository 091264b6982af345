#pragma once
// Combinators over tasks: WhenAll completes when every task has, WhenAny when the first one has.
// WhenAll waits for EVERY task to end, then passes on the first failure in argument order (not
// the first in time), else the results in argument order. An empty list completes at once.
// WhenAny completes with the index of the first task to end, in any way; a task that has already
// ended wins at once, the lowest index first. An empty list throws std::invalid_argument.
// The watchers of the losing tasks live on until those end (or the runtime is shut down).
#include <cstddef>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/async/Task.h"
#include "platform/async/TaskCompletionSource.h"

namespace Engine {

template <class T>
  requires(!std::is_void_v<T>)
Task<std::vector<T>> WhenAll(std::vector<Task<T>> tasks) {
  for (const Task<T>& task : tasks) {
    try {
      co_await task;
    } catch (...) {
      // Passed on below, in argument order, once every task has ended.
    }
  }
  std::vector<T> results;
  results.reserve(tasks.size());
  for (const Task<T>& task : tasks) results.push_back(task.Result());
  co_return std::move(results);
}

inline Task<> WhenAll(std::vector<Task<>> tasks) {
  for (const Task<>& task : tasks) {
    try {
      co_await task;
    } catch (...) {
      // Passed on below, in argument order, once every task has ended.
    }
  }
  for (const Task<>& task : tasks) task.Result();
}

template <class... Ts>
Task<> WhenAll(const Task<Ts>&... tasks) {
  std::vector<Task<>> all;
  all.reserve(sizeof...(tasks));
  (all.push_back(Task<>(tasks)), ...);
  return WhenAll(std::move(all));
}

namespace detail {

template <class T>
Task<> WatchForWhenAny(Task<T> task, size_t index, TaskCompletionSource<size_t> first) {
  try {
    co_await task;
  } catch (...) {
    // Ending by failure counts as ending.
  }
  first.TrySetResult(index);
}

}  // namespace detail

template <class T>
Task<size_t> WhenAny(std::vector<Task<T>> tasks) {
  if (tasks.empty()) throw std::invalid_argument("WhenAny needs at least one task");
  for (size_t i = 0; i < tasks.size(); ++i)
    if (tasks[i].IsCompleted()) return Task<size_t>::FromResult(i);
  TaskCompletionSource<size_t> first;
  for (size_t i = 0; i < tasks.size(); ++i) detail::WatchForWhenAny(tasks[i], i, first).Forget();
  return first.Task();
}

template <class... Ts>
Task<size_t> WhenAny(const Task<Ts>&... tasks) {
  std::vector<Task<>> all;
  all.reserve(sizeof...(tasks));
  (all.push_back(Task<>(tasks)), ...);
  return WhenAny(std::move(all));
}

}  // namespace Engine
