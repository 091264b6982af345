#pragma once
// The first T on the object at a path such as "Canvas/Menu", inactive objects included; throws
// naming the path when there is no such object or component.
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/core/GameObject.h"
#include "platform/ui/events/UiDriver.h"

namespace Engine::Testing {

template <class T>
T& ComponentAt(std::string_view path) {
  GameObject* object = UiDriver::Find(path);
  if (!object) throw std::runtime_error("no object at " + std::string(path));
  T* component = object->GetComponent<T>();
  if (!component) throw std::runtime_error("no such component at " + std::string(path));
  return *component;
}

}  // namespace Engine::Testing
