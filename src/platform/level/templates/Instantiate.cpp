/*
 * Builds a copy from a template, renames it, then places it, all inside one construction scope.
 * The overloads differ in the placing step they pass to Copy; those taking a live object first
 * wrap it in a temporary GameObjectTemplate, which is needed just until Build returns.
 */
#include "platform/level/templates/Instantiate.h"

#include "platform/core/GameObject.h"
#include "platform/core/ObjectTemplate.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"
#include "platform/level/templates/GameObjectTemplate.h"

namespace Engine {

namespace {
// Picks the parent's scene first, then the active scene, and creates one when neither exists, so
// Build has a scene to work in.
Scene& TargetScene(Runtime& runtime, Transform* parent) {
  if (parent && parent->gameObject().GetScene()) return *parent->gameObject().GetScene();
  if (Scene* active = runtime.ActiveScene()) return *active;
  return runtime.CreateScene("Untitled");
}

// The scope spans place as well as Build, so the copy has its final name and pose before it can
// wake.
template <class Place>
GameObject& Copy(const ObjectTemplate& original, Transform* parent, Place&& place) {
  Runtime& runtime = Runtime::Current();
  Runtime::ConstructionScope scope(runtime);
  GameObject& copy = original.Build(TargetScene(runtime, parent), parent);
  copy.SetName(copy.Name() + "(Clone)");
  place(copy);
  return copy;
}
}  // namespace

GameObject& Instantiate(const ObjectTemplate& original, Transform* parent) {
  return Copy(original, parent, [](GameObject&) {});
}

GameObject& Instantiate(const ObjectTemplate& original, glm::vec3 position, glm::quat rotation, Transform* parent) {
  return Copy(original, parent, [&](GameObject& copy) { copy.transform().SetPositionAndRotation(position, rotation); });
}

GameObject& Instantiate(GameObject& original, Transform* parent) {
  const GameObjectTemplate source(original);
  if (parent) return Copy(source, parent, [](GameObject&) {});
  // Build keeps local values, which at the root act as world values. An original at local x 1
  // under an unrotated, unscaled parent at x 10 needs its copy at x 11, so the world pose is read
  // here and set again.
  const glm::vec3 position = original.transform().Position();
  const glm::quat rotation = original.transform().Rotation();
  return Copy(source, parent, [&](GameObject& copy) { copy.transform().SetPositionAndRotation(position, rotation); });
}

GameObject& Instantiate(GameObject& original, glm::vec3 position, glm::quat rotation, Transform* parent) {
  const GameObjectTemplate source(original);
  return Copy(source, parent, [&](GameObject& copy) { copy.transform().SetPositionAndRotation(position, rotation); });
}

}  // namespace Engine
