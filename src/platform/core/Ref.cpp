/*
 * Holds the parts of Ref that need no template: the shared store of field names and the building
 * of the error text for a dereference that found no target.
 */
#include "platform/core/Ref.h"

#include <cxxabi.h>

#include <cstdlib>
#include <stdexcept>
#include <unordered_set>

namespace Engine::detail {
namespace {

std::string Demangled(const std::type_info& type) {
  int status = 0;
  char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string text = status == 0 && name ? name : type.name();
  // The demangled name is allocated with malloc, so it is freed here, after text has copied it;
  // free accepts the null of a failed demangling.
  std::free(name);
  return text;
}

}  // namespace

const std::string* InternRefFieldName(std::string_view name) {
  // Main thread only, like every engine object; names are few (one per authored field).
  static std::unordered_set<std::string> names;
  // Elements of an unordered_set keep their address when it grows, so pointers handed out earlier
  // stay valid.
  return &*names.emplace(name).first;
}

void ThrowDeadRef(const std::type_info& type, const std::string* field, DeadRefReason reason) {
  std::string what = "Ref<" + Demangled(type) + ">";
  if (field) what += " '" + *field + "'";
  switch (reason) {
    case DeadRefReason::NotSet: what += " was dereferenced but is not set"; break;
    case DeadRefReason::Destroyed: what += " was dereferenced after its target was destroyed"; break;
    case DeadRefReason::NotOwned:
      what += " was dereferenced, but its target is owned by no shared_ptr, so it reads as null";
      break;
    case DeadRefReason::InjectionFailed:
      what += " was dereferenced, but its target's injection failed, so it does not run";
      break;
  }
  throw std::logic_error(what);
}

}  // namespace Engine::detail
