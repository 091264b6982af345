/*
 * Settles a task's shared state and hands control to the frames waiting on it. Publish derives the
 * final status from the stored exception and has to run before RunContinuations, because resumed
 * awaiters read the outcome at once. Abandon takes the place of both when the producer dies early,
 * destroying the waiters instead of resuming them.
 */
#include "platform/async/Task.h"

#include <string>

#include "platform/core/Debug.h"

namespace Engine::detail {

bool IsCancellation(const std::exception_ptr& failure) noexcept {
  if (!failure) return false;
  try {
    std::rethrow_exception(failure);
  } catch (const OperationCanceled&) {
    return true;
  } catch (...) {
    return false;
  }
}

namespace {

void LogUnhandled(const TaskStateBase& state) noexcept {
  try {
    Debug::LogError("Unhandled exception in task" + state.origin + ": " + DescribeException(state.exception));
  } catch (...) {
  }
}

}  // namespace

// A forgotten state is skipped here because Forget or RunContinuations does its logging.
TaskStateBase::~TaskStateBase() {
  if (status == Status::Faulted && !forgotten && !observed) LogUnhandled(*this);
}

void TaskStateBase::Publish() noexcept {
  if (!exception)
    status = Status::Succeeded;
  else
    status = IsCancellation(exception) ? Status::Canceled : Status::Faulted;
}

void TaskStateBase::RunContinuations() noexcept {
  if (forgotten && status == Status::Faulted) LogUnhandled(*this);
  // A resumed coroutine may destroy other waiters (they unlink): always take the current front.
  while (Waiter* waiter = waiters.PopFront()) ResumeFrame(waiter->frame);
}

void TaskStateBase::Abandon() noexcept {
  if (status == Status::Pending) {
    // Stored as well as the status, so reading the result later rethrows OperationCanceled.
    exception = std::make_exception_ptr(OperationCanceled());
    status = Status::Canceled;
  }
  while (Waiter* waiter = waiters.PopFront()) DestroyFrame(waiter->frame);
}

void TaskStateBase::Forget() noexcept {
  if (forgotten) return;
  forgotten = true;
  if (status == Status::Faulted) LogUnhandled(*this);
}

}  // namespace Engine::detail
