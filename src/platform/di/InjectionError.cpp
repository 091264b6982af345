#include "platform/di/InjectionError.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string_view>

namespace Engine {
namespace {

// Drops every namespace qualifier, also inside template arguments. Nested classes lose their
// enclosing class too, which reads better in a log than the full path.
std::string WithoutQualifiers(std::string_view name) {
  constexpr std::string_view anonymous = "(anonymous namespace)";
  std::string out;
  out.reserve(name.size());
  for (size_t i = 0; i < name.size(); ++i) {
    if (name.compare(i, 2, "::") != 0) {
      out += name[i];
      continue;
    }
    ++i;
    if (out.size() >= anonymous.size() && out.compare(out.size() - anonymous.size(), anonymous.size(), anonymous) == 0) {
      out.resize(out.size() - anonymous.size());
      continue;
    }
    size_t start = out.size();
    while (start > 0 && out[start - 1] != ' ' && out[start - 1] != '<' && out[start - 1] != ',' &&
           out[start - 1] != '(' && out[start - 1] != '*' && out[start - 1] != '&')
      --start;
    out.resize(start);
  }
  return out;
}

}  // namespace

std::string ReadableTypeName(std::type_index type) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                   std::free);
  if (status != 0 || !demangled) return type.name();
  return WithoutQualifiers(demangled.get());
}

}  // namespace Engine
