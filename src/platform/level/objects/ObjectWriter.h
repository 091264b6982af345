#pragma once
// Writes live objects back to level JSON, in the scene-file shape: what copying a live object
// reads again, and what tools save. Fields go through the registry's codecs; a component of an
// unregistered type cannot be written and is reported.
#include <nlohmann/json.hpp>

namespace Engine {

class Component;
class GameObject;
class WriteContext;

class ObjectWriter {
 public:
  // The object and its children; each object in `context.ids` carries its id.
  static nlohmann::json WriteObject(const GameObject& object, WriteContext& context);
  // {"type", "enabled"?, <fields>}; null for a component of an unregistered type.
  static nlohmann::json WriteComponent(const Component& component, WriteContext& context);
};

}  // namespace Engine
