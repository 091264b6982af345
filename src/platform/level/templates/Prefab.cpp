/*
 * Turns one object's stored JSON into fresh scene objects. Build hands the prefab to an
 * ObjectBuilder, resolves references after the tree is built, and falls back to an empty named
 * object when no root results. The level is held weakly, so a prefab does not keep its level
 * alive.
 */
#include "platform/level/templates/Prefab.h"

#include <filesystem>

#include <fmt/format.h>

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/level/LevelContext.h"
#include "platform/level/files/LevelDataError.h"
#include "platform/level/objects/ObjectBuilder.h"
#include "platform/reflection/FieldCodec.h"

namespace Engine {

Prefab::Prefab(std::string path, nlohmann::json data, std::weak_ptr<LevelContext> level)
    : path(std::move(path)), data(std::move(data)), level(std::move(level)) {
  // The parameters were moved from above, so the members are read through this. Without a string
  // "name", the path "prefabs/Crate.json" gives "Crate".
  const auto it = this->data.is_object() ? this->data.find("name") : this->data.end();
  if (it != this->data.end() && it->is_string()) name = it->get<std::string>();
  else name = std::filesystem::path(this->path).stem().string();
}

std::shared_ptr<Prefab> Prefab::FromString(std::string_view json, std::string_view label,
                                           std::weak_ptr<LevelContext> level) {
  nlohmann::json data = ParseLevelJson(json, label);
  if (!data.is_object())
    throw LevelDataError(fmt::format("{}: a template is one object, not {}", label, detail::KindOf(data)));
  auto prefab = std::make_shared<Prefab>(std::string(label), std::move(data), std::move(level));
  // The self link needs the owning shared_ptr, so it cannot be set in the constructor.
  ObjectAccess::SetSelf(*prefab, prefab);
  return prefab;
}

GameObject& Prefab::Build(Scene& scene, Transform* parent) const {
  // The caller's scope is the one that wakes the copy; this one only guards callers that forgot.
  Runtime::ConstructionScope scope(Runtime::Current());
  // The lock keeps the level alive until the build ends. If the level is gone or was never given,
  // the builder gets null.
  auto owner = level.lock();
  ObjectBuilder builder(owner.get(), scene);
  GameObject* root = builder.BuildTemplate(*this, parent);
  builder.ResolveReferences();
  if (root) return *root;
  if (parent) return GameObject::Create(name, parent);
  return GameObject::CreateInScene(scene, name);
}

}  // namespace Engine
