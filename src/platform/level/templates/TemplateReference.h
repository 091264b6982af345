#pragma once
// What a component copies: a template file, or a live object of the scene used as its own
// template. In level data it is a template path ("prefabs/Crate.json") or a reference to an
// object ({"ref": id} or {"path": "Root/Child"}); null is nothing.
#include <memory>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/ObjectTemplate.h"
#include "platform/core/Ref.h"

namespace Engine {

class GameObject;
class GameObjectTemplate;

class TemplateReference {
 public:
  TemplateReference() = default;
  TemplateReference(std::shared_ptr<ObjectTemplate> prefab);
  TemplateReference(GameObject& object);

  // What to copy from; null when nothing is set or the named object has been destroyed.
  const ObjectTemplate* Get() const;
  // The live object when one is named (and not destroyed), else null.
  GameObject* Object() const { return object.Get(); }
  const std::shared_ptr<ObjectTemplate>& Prefab() const { return prefab; }
  explicit operator bool() const { return Get() != nullptr; }

 private:
  template <class T, class Enable>
  friend struct FieldCodec;

  std::shared_ptr<ObjectTemplate> prefab;
  Ref<GameObject> object;
  mutable std::shared_ptr<GameObjectTemplate> objectTemplate;  // made on first use
  mutable const GameObject* templateOf = nullptr;
};

class ReadContext;
class WriteContext;
template <class T, class Enable>
struct FieldCodec;

template <>
struct FieldCodec<TemplateReference, void> {
  static bool Read(const nlohmann::json& json, TemplateReference& value, ReadContext& context);
  static nlohmann::json Write(const TemplateReference& value, WriteContext& context);
};

}  // namespace Engine
