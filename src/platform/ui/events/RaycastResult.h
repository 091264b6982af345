#pragma once
// One graphic under a pointer, as the event system found it: the object hit and where it ranks.
// Results are ordered topmost first: higher sorting order, then later in drawing order.
#include <glm/glm.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/widgets/Graphic.h"

namespace Engine {

struct RaycastResult {
  Ref<GameObject> gameObject;
  Ref<Graphic> graphic;
  int sortingOrder = 0;
  int depth = 0;  // drawing order inside its sorting group; later draws on top
  glm::vec2 screenPosition{0.0f};
  glm::vec3 worldPosition{0.0f};

  bool IsValid() const { return gameObject.Get() != nullptr; }
};

}  // namespace Engine
