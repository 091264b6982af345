#pragma once
// The injecting factory: every copy of an object template that needs services is made here, so
// its components receive them before they awake. Purely visual copies use Engine::Instantiate.
namespace Engine {
class GameObject;
class ObjectTemplate;
}  // namespace Engine

namespace Orvalis::Utils {

class IOrvalisFactory {
 public:
  virtual ~IOrvalisFactory() = default;
  // The new scene object, injected. An injection failure destroys the copy and throws
  // Engine::InjectionError.
  virtual Engine::GameObject& InstantiatePrefab(const Engine::ObjectTemplate& prefab) = 0;
};

}  // namespace Orvalis::Utils
