#pragma once
// Something objects can be copied from: a template loaded from level data, or a live object.
// Build makes the copy's tree without waking it; callers hold a Runtime::ConstructionScope around
// it so they can inject the copy before Awake (the injecting factory does exactly that).
#include <string>

#include "platform/core/Object.h"

namespace Engine {

class GameObject;
class Scene;
class Transform;

class ObjectTemplate : public Object {
 public:
  // The copy goes under `parent`, or at the root of `scene` when parent is null.
  virtual GameObject& Build(Scene& scene, Transform* parent) const = 0;
  virtual const std::string& TemplateName() const = 0;
};

}  // namespace Engine
