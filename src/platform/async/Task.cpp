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

void LogUnhandled(const std::exception_ptr& failure) noexcept {
  std::string what = "unknown exception";
  try {
    std::rethrow_exception(failure);
  } catch (const std::exception& e) {
    what = e.what();
  } catch (...) {
  }
  Debug::LogError("Unhandled exception in task: " + what);
}

}  // namespace

void TaskStateBase::Publish() noexcept {
  if (!exception)
    status = Status::Succeeded;
  else
    status = IsCancellation(exception) ? Status::Canceled : Status::Faulted;
}

void TaskStateBase::RunContinuations() noexcept {
  if (forgotten && status == Status::Faulted) LogUnhandled(exception);
  // A resumed coroutine may destroy other waiters (they unlink): always take the current front.
  while (Waiter* waiter = waiters.PopFront()) waiter->frame->handle.resume();
}

void TaskStateBase::Abandon() noexcept {
  if (status == Status::Pending) {
    exception = std::make_exception_ptr(OperationCanceled());
    status = Status::Canceled;
  }
  while (Waiter* waiter = waiters.PopFront()) DestroyFrame(waiter->frame);
}

void TaskStateBase::Forget() noexcept {
  if (forgotten) return;
  forgotten = true;
  if (status == Status::Faulted) LogUnhandled(exception);
}

}  // namespace Engine::detail
