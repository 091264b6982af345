/*
 * Checks how WhenAll and WhenAny combine several tasks into one, for vectors as well as for
 * argument lists of mixed types. Most tests hold the inputs open through completion sources, end
 * them in an order that differs from the argument order, and look at the combined task between the
 * steps. Positions in the argument list decide the order of results, which failure is passed on
 * and the index WhenAny reports.
 */
#include "platform/async/WhenAll.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace Engine;

namespace {

struct TaskWhenAllTest : testing::Test {
  void TearDown() override {
    TaskRuntime::DestroyAllSuspended();
    EXPECT_EQ(TaskRuntime::LiveFrameCount(), 0u);
  }
};

std::exception_ptr Failure(const char* what) { return std::make_exception_ptr(std::runtime_error(what)); }

template <class T>
std::string WhatItThrew(const Task<T>& task) {
  try {
    // Expects a task that has ended: on a running one Result throws a logic_error, whose text
    // would be returned as if it were the task's own failure.
    task.Result();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "nothing";
}

TEST_F(TaskWhenAllTest, collects_results_in_argument_order_whatever_the_completion_order) {
  TaskCompletionSource<int> a, b, c;
  std::vector<Task<int>> tasks;
  tasks.push_back(a.Task());
  tasks.push_back(b.Task());
  tasks.push_back(c.Task());
  Task<std::vector<int>> all = WhenAll(std::move(tasks));

  c.SetResult(3);
  a.SetResult(1);
  EXPECT_FALSE(all.IsCompleted());
  b.SetResult(2);

  EXPECT_EQ(all.Result(), (std::vector<int>{1, 2, 3}));
}

// WhenAll failure order: the failure passed on is the first in argument order, not in time, and
// only once every task has ended.
TEST_F(TaskWhenAllTest, passes_on_the_first_failure_in_argument_order_after_every_task_ended) {
  TaskCompletionSource<int> first, second;
  std::vector<Task<int>> tasks;
  tasks.push_back(first.Task());
  tasks.push_back(second.Task());
  Task<std::vector<int>> all = WhenAll(std::move(tasks));

  second.SetException(Failure("second, earlier"));
  EXPECT_FALSE(all.IsCompleted());
  first.SetException(Failure("first, later"));

  EXPECT_TRUE(all.IsFaulted());
  EXPECT_EQ(WhatItThrew(all), "first, later");
}

TEST_F(TaskWhenAllTest, void_and_variadic_forms_wait_for_every_task_and_keep_the_failure_order) {
  TaskCompletionSource<> plain;
  TaskCompletionSource<int> typed;
  TaskCompletionSource<> failing;
  Task<> all = WhenAll(plain.Task(), typed.Task(), failing.Task());

  failing.SetCanceled();
  plain.SetException(Failure("plain"));
  EXPECT_FALSE(all.IsCompleted());
  typed.SetResult(1);

  EXPECT_TRUE(all.IsFaulted());
  // The cancellation came first in time but is the third argument, while the failure of plain is
  // the first. So the whole is faulted with "plain" and not canceled.
  EXPECT_EQ(WhatItThrew(all), "plain");
}

TEST_F(TaskWhenAllTest, a_canceled_task_makes_the_whole_canceled_when_it_comes_first) {
  std::vector<Task<>> tasks;
  tasks.push_back(Task<>::FromCanceled());
  tasks.push_back(Task<>::FromException(Failure("later in the list")));
  // The same rule the other way round: the cancellation at index 0 wins over the exception at
  // index 1. Both inputs have already ended, so the result is there when the call returns.
  EXPECT_TRUE(WhenAll(std::move(tasks)).IsCanceled());
}

TEST_F(TaskWhenAllTest, nothing_to_wait_for_completes_at_once) {
  // With no inputs there is no later completion that could end the combined task, so it must
  // already be complete on return.
  EXPECT_TRUE(WhenAll(std::vector<Task<int>>()).Result().empty());
  EXPECT_TRUE(WhenAll(std::vector<Task<>>()).IsCompletedSuccessfully());
  EXPECT_TRUE(WhenAll().IsCompletedSuccessfully());
}

TEST_F(TaskWhenAllTest, WhenAny_gives_the_index_of_the_first_task_to_end) {
  TaskCompletionSource<int> a, b, c;
  std::vector<Task<int>> tasks;
  tasks.push_back(a.Task());
  tasks.push_back(b.Task());
  tasks.push_back(c.Task());
  Task<size_t> any = WhenAny(std::move(tasks));
  EXPECT_FALSE(any.IsCompleted());

  c.SetResult(3);
  // The result is the position of c in the vector, not the value 3 it was completed with.
  EXPECT_EQ(any.Result(), 2u);
  a.SetResult(1);  // later ones change nothing
  EXPECT_EQ(any.Result(), 2u);
}

TEST_F(TaskWhenAllTest, WhenAny_counts_a_failure_as_ending) {
  TaskCompletionSource<> a, b;
  Task<size_t> any = WhenAny(a.Task(), b.Task());
  b.SetException(Failure("b"));
  EXPECT_EQ(any.Result(), 1u);
}

TEST_F(TaskWhenAllTest, WhenAny_picks_the_lowest_index_among_tasks_already_ended) {
  TaskCompletionSource<> running;
  Task<size_t> any = WhenAny(running.Task(), Task<>::FromCanceled(), Task<>::CompletedTask());
  // Index 0 is still running, and 1 and 2 have both ended. The lower one wins, and being canceled
  // does not disqualify it.
  EXPECT_EQ(any.Result(), 1u);
  // An empty list has no index to give. The exception leaves the call itself, since the returned
  // task is never read here, whereas WhenAll accepts an empty list.
  EXPECT_THROW(WhenAny(std::vector<Task<>>()), std::invalid_argument);
}

}  // namespace
