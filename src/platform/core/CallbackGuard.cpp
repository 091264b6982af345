/*
 * Turns exceptions caught around game callbacks into error lines, or hands a handler's exception
 * to the innermost capture on the same thread. The logging functions are noexcept and swallow
 * their own failures, because an exception leaving one would end the process.
 */
#include "platform/core/CallbackGuard.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#include <fmt/format.h>

#include "platform/core/Component.h"
#include "platform/core/Debug.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"

namespace Engine {
namespace {

// Rethrowing is the way to look inside an exception_ptr; the text is copied before the exception
// can go.
std::string Describe(std::exception_ptr failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "an exception that is not a std::exception";
  }
}

// Head of a per-thread chain linked through outer. Captures must die in reverse order of creation,
// on the thread that made them, or the head would point at a dead one.
thread_local HandlerFailureCapture* innermostCapture = nullptr;

}  // namespace

HandlerFailureCapture::HandlerFailureCapture() noexcept : outer(innermostCapture) { innermostCapture = this; }
HandlerFailureCapture::~HandlerFailureCapture() { innermostCapture = outer; }

std::string ComponentTypeName(const Component& component) {
  if (std::string_view registered = component.TypeName(); !registered.empty()) return std::string(registered);
  // typeid on a reference to a polymorphic object gives its dynamic type, so the derived class is
  // named rather than Component.
  return DemangledName(typeid(component));
}

std::string DemangledName(const std::type_info& type) {
  const char* mangled = type.name();
  int status = 0;
  // The demangled text is allocated with malloc, hence std::free as the deleter. If demangling
  // fails, the mangled name is returned.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  return status == 0 && demangled ? std::string(demangled.get()) : std::string(mangled);
}

namespace detail {

void LogCallbackFailure(const Component& component, std::string_view callback, std::exception_ptr failure) noexcept {
  try {
    Debug::LogError(fmt::format("{} of {} on '{}' threw: {}", callback, ComponentTypeName(component),
                                component.Name(), Describe(failure)));
  } catch (...) {
  }
}

void LogHandlerFailure(const char* name, std::exception_ptr failure) noexcept {
  try {
    // A captured failure is not logged here, so the owner of the capture must take and report it.
    if (innermostCapture) {
      innermostCapture->failures.push_back(std::move(failure));
      return;
    }
    LogCallbackFailure(name ? fmt::format("A handler of {}", name) : std::string("An event handler"), failure);
  } catch (...) {
  }
}

void LogCallbackFailure(std::string_view caller, std::exception_ptr failure) noexcept {
  try {
    Debug::LogError(fmt::format("{} threw: {}", caller, Describe(failure)));
  } catch (...) {
  }
}

}  // namespace detail
}  // namespace Engine
