#pragma once
// A live object used as a template: each Build copies its whole tree through the registry (fields
// written to JSON and read into fresh components). References between objects of the copied tree
// point into the copy; references to anything outside it are kept; assets, templates and meshes
// are shared with the original. Components of unregistered types are not copied (reported).
#include <string>

#include "platform/core/ObjectTemplate.h"
#include "platform/core/Ref.h"

namespace Engine {

class GameObject;

class GameObjectTemplate final : public ObjectTemplate {
 public:
  explicit GameObjectTemplate(GameObject& source);

  // The copy keeps the source's local position, rotation and scale. A destroyed source yields an
  // empty object of its name (reported).
  GameObject& Build(Scene& scene, Transform* parent) const override;
  const std::string& TemplateName() const override { return name; }
  GameObject* Source() const { return source.Get(); }

 private:
  Ref<GameObject> source;
  std::string name;
};

}  // namespace Engine
