#pragma once
// Cooperative cancellation: a source cancels, its tokens observe it.
// Sources and tokens are cheap copyable handles to one shared state. Callbacks run synchronously
// inside Cancel(), once, in registration order; registering on a token that is already cancelled
// runs the callback at once; a registration disposed while callbacks run is simply skipped.
// A default token (None) is never cancelled. A callback that throws is written to the developer
// log and the others still run: Cancel() never throws, so a caller tearing down (an OnDestroy)
// goes on with the rest of its work.
#include <exception>
#include <functional>
#include <memory>
#include <vector>

namespace Engine {

namespace detail {
struct CancellationState;
struct CancellationCallback;
}  // namespace detail

// Thrown by cancelled operations; a task that ends with it counts as canceled, not faulted.
class OperationCanceled : public std::exception {
 public:
  const char* what() const noexcept override { return "The operation was canceled."; }
};

// Keeps a callback registered while it lives; move-only.
class CancellationTokenRegistration {
 public:
  CancellationTokenRegistration() noexcept;
  CancellationTokenRegistration(CancellationTokenRegistration&& other) noexcept;
  CancellationTokenRegistration& operator=(CancellationTokenRegistration&& other) noexcept;
  ~CancellationTokenRegistration();

  // Unregisters; the callback will not run from now on. Safe to call more than once.
  void Dispose() noexcept;

 private:
  friend class CancellationToken;
  CancellationTokenRegistration(std::shared_ptr<detail::CancellationState> state,
                                std::unique_ptr<detail::CancellationCallback> callback) noexcept;

  std::shared_ptr<detail::CancellationState> state;
  std::unique_ptr<detail::CancellationCallback> callback;
};

class CancellationToken {
 public:
  CancellationToken() noexcept = default;  // None
  static CancellationToken None() noexcept { return {}; }

  bool IsCancellationRequested() const noexcept;
  bool CanBeCanceled() const noexcept { return state != nullptr; }
  void ThrowIfCancellationRequested() const;  // throws OperationCanceled

  [[nodiscard]] CancellationTokenRegistration Register(std::function<void()> callback) const;
  // The callbacks registered and not yet disposed or run: what a long-lived token holds on to.
  size_t RegistrationCount() const noexcept;

  // Tokens are equal when they observe the same source (every None token is equal).
  friend bool operator==(const CancellationToken& a, const CancellationToken& b) noexcept {
    return a.state == b.state;
  }

 private:
  friend class CancellationTokenSource;
  explicit CancellationToken(std::shared_ptr<detail::CancellationState> state) noexcept;

  std::shared_ptr<detail::CancellationState> state;
};

class CancellationTokenSource {
 public:
  CancellationTokenSource();

  // Requests cancellation; the second and later calls do nothing.
  void Cancel() noexcept;
  bool IsCancellationRequested() const noexcept;
  CancellationToken Token() const noexcept;

  // Drops the links of a linked source to its parents; it can still be cancelled directly.
  void Dispose() noexcept;

  // A source that is cancelled as soon as any of the tokens is (at once if one already is).
  static CancellationTokenSource CreateLinkedTokenSource(const std::vector<CancellationToken>& tokens);
  template <class... Tokens>
  static CancellationTokenSource CreateLinkedTokenSource(const CancellationToken& first,
                                                         const Tokens&... rest) {
    std::vector<CancellationToken> tokens;
    tokens.reserve(1 + sizeof...(rest));
    tokens.push_back(first);
    (tokens.push_back(rest), ...);
    return CreateLinkedTokenSource(tokens);
  }

 private:
  std::shared_ptr<detail::CancellationState> state;
};

}  // namespace Engine
