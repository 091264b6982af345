/*
 * Sources and tokens share one CancellationState, which holds the flag and a list of callback
 * nodes. The list only links the nodes; each is owned by the registration handed to the caller, so
 * destroying that takes the callback out. Cancelling sets the flag first and then empties the list
 * from the front. A linked source is an ordinary source whose state also owns registrations on its
 * parents.
 */
#include "platform/async/CancellationToken.h"

#include "platform/async/IntrusiveList.h"
#include "platform/core/CallbackGuard.h"

namespace Engine {
namespace detail {

struct CancellationCallback : ListNode {
  explicit CancellationCallback(std::function<void()> fn) : fn(std::move(fn)) {}
  std::function<void()> fn;
};

struct CancellationState {
  bool canceled = false;
  IntrusiveList<CancellationCallback> callbacks;
  std::vector<CancellationTokenRegistration> links;  // a linked source's registrations on its parents
};

namespace {

void Cancel(const std::shared_ptr<CancellationState>& shared) noexcept {
  // A callback may drop the last handle of the source: keep the state until the loop ends.
  std::shared_ptr<CancellationState> state = shared;
  if (state->canceled) return;
  // Set before the callbacks run, so a nested Cancel returns at once and a callback registered
  // meanwhile runs immediately instead of joining the list.
  state->canceled = true;
  // Taking the front anew each time lets a callback dispose other registrations without upsetting
  // the loop.
  while (CancellationCallback* callback = state->callbacks.PopFront()) {
    // The registration may be disposed (and the node freed) inside its own callback.
    std::function<void()> fn = std::move(callback->fn);
    GuardedCall("A cancellation callback", fn);
  }
}

}  // namespace
}  // namespace detail

CancellationTokenRegistration::CancellationTokenRegistration() noexcept = default;
CancellationTokenRegistration::CancellationTokenRegistration(
    std::shared_ptr<detail::CancellationState> state,
    std::unique_ptr<detail::CancellationCallback> callback) noexcept
    : state(std::move(state)), callback(std::move(callback)) {}
CancellationTokenRegistration::CancellationTokenRegistration(
    CancellationTokenRegistration&& other) noexcept = default;
// Members die in reverse order, so the callback node leaves the list before the state holding that
// list is released.
CancellationTokenRegistration::~CancellationTokenRegistration() = default;

CancellationTokenRegistration& CancellationTokenRegistration::operator=(
    CancellationTokenRegistration&& other) noexcept {
  if (this != &other) {
    // Moving state in first could free the old list while the old node is still linked to it.
    Dispose();
    state = std::move(other.state);
    callback = std::move(other.callback);
  }
  return *this;
}

void CancellationTokenRegistration::Dispose() noexcept {
  callback.reset();  // the node unlinks itself
  state.reset();
}

CancellationToken::CancellationToken(std::shared_ptr<detail::CancellationState> state) noexcept
    : state(std::move(state)) {}

size_t CancellationToken::RegistrationCount() const noexcept { return state ? state->callbacks.Count() : 0; }

bool CancellationToken::IsCancellationRequested() const noexcept { return state && state->canceled; }

void CancellationToken::ThrowIfCancellationRequested() const {
  if (IsCancellationRequested()) throw OperationCanceled();
}

CancellationTokenRegistration CancellationToken::Register(std::function<void()> callback) const {
  // A None token or an empty function gives an empty registration, whose Dispose does nothing.
  if (!state || !callback) return {};
  if (state->canceled) {
    // This call is not guarded as those in Cancel are: an exception from it reaches the caller of
    // Register.
    callback();
    return {};
  }
  auto node = std::make_unique<detail::CancellationCallback>(std::move(callback));
  state->callbacks.PushBack(node.get());
  return CancellationTokenRegistration(state, std::move(node));
}

CancellationTokenSource::CancellationTokenSource()
    : state(std::make_shared<detail::CancellationState>()) {}

void CancellationTokenSource::Cancel() noexcept {
  if (state) detail::Cancel(state);
}

bool CancellationTokenSource::IsCancellationRequested() const noexcept {
  return state && state->canceled;
}

CancellationToken CancellationTokenSource::Token() const noexcept { return CancellationToken(state); }

void CancellationTokenSource::Dispose() noexcept {
  // Destroying the registrations unlinks their nodes from the parents' lists.
  if (state) state->links.clear();
}

CancellationTokenSource CancellationTokenSource::CreateLinkedTokenSource(
    const std::vector<CancellationToken>& tokens) {
  CancellationTokenSource linked;
  std::weak_ptr<detail::CancellationState> weak = linked.state;
  for (const CancellationToken& token : tokens) {
    if (token.IsCancellationRequested()) {
      linked.Cancel();
      // With tokens {first, second} and only second cancelled, first has already been given a
      // callback; clearing the links takes it back.
      linked.state->links.clear();
      break;
    }
    // The parent holds only a weak link back, so a dropped linked source is freed.
    auto registration = token.Register([weak] {
      if (auto child = weak.lock()) detail::Cancel(child);
    });
    // The registration keeps the parent's state alive for as long as the link exists. A None token
    // has nothing to keep.
    if (token.CanBeCanceled()) linked.state->links.push_back(std::move(registration));
  }
  return linked;
}

}  // namespace Engine
