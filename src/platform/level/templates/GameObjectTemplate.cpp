/*
 * Copies a live object tree in two passes: the tree is written to JSON, then a builder reads that
 * JSON into new objects. The writer also fills two lists, shared objects and externals, which are
 * handed to the builder so the copy can point at the same things. References are resolved after
 * the tree is built, when their targets exist.
 */
#include "platform/level/templates/GameObjectTemplate.h"

#include <fmt/format.h>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/level/objects/ObjectBuilder.h"
#include "platform/level/objects/ObjectWriter.h"

namespace Engine {

GameObjectTemplate::GameObjectTemplate(GameObject& source) : source(&source), name(source.Name()) {}

GameObject& GameObjectTemplate::Build(Scene& scene, Transform* parent) const {
  Runtime::ConstructionScope scope(Runtime::Current());
  GameObject* original = source.Get();
  if (!original) {
    Debug::LogError(fmt::format("'{}' was destroyed and cannot be copied", name));
    return parent ? GameObject::Create(name, parent) : GameObject::CreateInScene(scene, name);
  }
  // Every object of the tree gets an id; whatever else its fields name becomes an external.
  WriteContext writer;
  int next = 0;
  // Ids are given out before writing starts, so a reference to an object later in the tree is
  // already known as internal. A root with two children uses #0 to #2.
  original->VisitHierarchy([&](GameObject& object) { writer.ids.emplace(&object, fmt::format("#{}", next++)); });
  writer.collectExternals = true;
  std::vector<std::shared_ptr<Object>> shared;
  writer.shared = &shared;
  const nlohmann::json copy = ObjectWriter::WriteObject(*original, writer);

  ObjectBuilder builder(nullptr, scene);
  builder.SetShared(&shared);
  ReferenceScope& ids = builder.References().NewScope(&scene);
  // The position in the list is the id: externals[0] is found as ~0, which cannot clash with the #
  // ids of the tree.
  for (size_t i = 0; i < writer.externals.size(); ++i)
    ids.ids.emplace(fmt::format("~{}", i), RefTarget{writer.externals[i], nullptr});
  GameObject* root = builder.BuildObject(copy, parent, fmt::format("copy of '{}'", name), ids);
  builder.ResolveReferences();
  if (root) return *root;
  return parent ? GameObject::Create(name, parent) : GameObject::CreateInScene(scene, name);
}

}  // namespace Engine
