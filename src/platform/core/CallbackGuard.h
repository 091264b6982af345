#pragma once
// The engine's calls into game code (lifecycle, physics and animation callbacks, systems, event
// raises) go through these guards: an exception is written to the developer log as an error naming
// the object, the component and the callback, and the engine goes on with its next call, so one
// faulty behaviour never ends the frame or the process.
#include <exception>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

namespace Engine {

class Component;

namespace detail {
void LogCallbackFailure(const Component& component, std::string_view callback, std::exception_ptr failure) noexcept;
void LogCallbackFailure(std::string_view caller, std::exception_ptr failure) noexcept;
void LogHandlerFailure(const char* name, std::exception_ptr failure) noexcept;
}  // namespace detail

// While one lives, the failures of event handlers that a raise would log ("A handler of ... threw")
// come to it instead (the innermost one), for a caller that can name the object it called into
// to report them itself. The raise still goes on to its other handlers.
class HandlerFailureCapture {
 public:
  HandlerFailureCapture() noexcept;
  ~HandlerFailureCapture();
  HandlerFailureCapture(const HandlerFailureCapture&) = delete;
  HandlerFailureCapture& operator=(const HandlerFailureCapture&) = delete;

  std::vector<std::exception_ptr> Take() { return std::move(failures); }

 private:
  friend void detail::LogHandlerFailure(const char* name, std::exception_ptr failure) noexcept;
  HandlerFailureCapture* outer;
  std::vector<std::exception_ptr> failures;
};

// "<callback> of <component type> on '<object>' threw: <what>"
template <class F>
void GuardedCall(const Component& component, std::string_view callback, F&& call) noexcept {
  try {
    call();
  } catch (...) {
    detail::LogCallbackFailure(component, callback, std::current_exception());
  }
}

// "<caller> threw: <what>", for calls that belong to no component (systems, event raises).
template <class F>
void GuardedCall(std::string_view caller, F&& call) noexcept {
  try {
    call();
  } catch (...) {
    detail::LogCallbackFailure(caller, std::current_exception());
  }
}

// The developer-facing name of a component's type: its registered name, else its C++ type.
std::string ComponentTypeName(const Component& component);
std::string DemangledName(const std::type_info& type);

}  // namespace Engine
