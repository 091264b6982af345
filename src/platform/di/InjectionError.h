#pragma once
// What the container throws when a binding is missing, bound twice, cyclic or unusable. The message
// names the contract and the context, so the log line alone says what to fix.
#include <stdexcept>
#include <string>
#include <typeindex>

namespace Engine {

class InjectionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A type's name as its code spells it, without namespaces: "IPlayer", "Pool<Bullet>".
std::string ReadableTypeName(std::type_index type);

}  // namespace Engine
