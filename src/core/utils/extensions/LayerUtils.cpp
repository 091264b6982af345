/*
 * Walks a transform tree depth first and sets the layer on the objects it reaches. The name form
 * resolves its name to a number and hands over to the number form, which checks the range before
 * the walk starts, so a rejected layer leaves no tree half changed.
 */
#include "core/utils/extensions/LayerUtils.h"

#include <fmt/format.h>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/LayerMask.h"

namespace Orvalis::Utils::Extensions {
namespace {

// Sets the object before looking at its children and never tests the object's own layer, which is
// why the root changes even when it is on hudLayer. A child on hudLayer is not entered: with a
// root, a HUD child and a plain grandchild below that child, only the root changes.
void Change(Engine::GameObject& object, int layer, int hudLayer) {
  object.SetLayer(layer);
  Engine::Transform& transform = object.transform();
  for (size_t i = 0; i < transform.ChildCount(); ++i) {
    Engine::GameObject& child = transform.GetChild(i)->gameObject();
    if (child.Layer() != hudLayer) Change(child, layer, hudLayer);
  }
}

}  // namespace

void LayerUtils::ChangeLayers(Engine::GameObject& object, std::string_view layerName) {
  const int layer = Engine::LayerMask::NameToLayer(layerName);
  if (layer < 0) {
    Engine::Debug::LogError(fmt::format("{}: no layer is named '{}'; its layers are left as they are", object.Name(), layerName));
    return;
  }
  ChangeLayers(object, layer);
}

void LayerUtils::ChangeLayers(Engine::GameObject& object, int layer) {
  if (layer < 0 || layer >= Engine::LayerMask::Count) {
    Engine::Debug::LogError(fmt::format("{}: layer {} is not one of 0 to 31; its layers are left as they are", object.Name(), layer));
    return;
  }
  // With no layer named "HUD" the number is -1, which no object has, so every child changes.
  Change(object, layer, Engine::LayerMask::NameToLayer("HUD"));
}

}  // namespace Orvalis::Utils::Extensions
