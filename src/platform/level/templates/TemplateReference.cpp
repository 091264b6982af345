/*
 * Lets a field name either a template or a live object and gives both out as an ObjectTemplate. A
 * live object is wrapped on demand, and the codec picks the kind from the JSON's shape.
 */
#include "platform/level/templates/TemplateReference.h"

#include <nlohmann/json.hpp>

#include "platform/core/GameObject.h"
#include "platform/level/templates/GameObjectTemplate.h"
#include "platform/reflection/FieldCodec.h"

namespace Engine {

TemplateReference::TemplateReference(std::shared_ptr<ObjectTemplate> prefab) : prefab(std::move(prefab)) {}
TemplateReference::TemplateReference(GameObject& object) : object(&object) {}

const ObjectTemplate* TemplateReference::Get() const {
  if (prefab) return prefab.get();
  GameObject* live = object.Get();
  if (!live) return nullptr;
  // The wrapper is remade when the object differs from the one it was made for; otherwise repeated
  // calls return the same pointer.
  if (templateOf != live) {
    objectTemplate = std::make_shared<GameObjectTemplate>(*live);
    templateOf = live;
  }
  return objectTemplate.get();
}

bool FieldCodec<TemplateReference, void>::Read(const nlohmann::json& json, TemplateReference& value,
                                               ReadContext& context) {
  // Cloning writes a template as {"shared": n}; any other object is a reference.
  const bool isTemplate = json.is_null() || json.is_string() || (json.is_object() && json.contains("shared"));
  // A failed template read returns before the assignment and leaves value as it was.
  if (isTemplate) {
    std::shared_ptr<ObjectTemplate> prefab;
    if (!FieldCodec<std::shared_ptr<ObjectTemplate>>::Read(json, prefab, context)) return false;
    value = TemplateReference(std::move(prefab));
    return true;
  }
  // Clearing the whole value first drops an earlier prefab, which Get would otherwise prefer over
  // the object, and the cached wrapper with it.
  value = TemplateReference();
  return FieldCodec<Ref<GameObject>>::Read(json, value.object, context);
}

nlohmann::json FieldCodec<TemplateReference, void>::Write(const TemplateReference& value, WriteContext& context) {
  // The prefab is tested first, in the same order as in Get.
  if (value.prefab) return FieldCodec<std::shared_ptr<ObjectTemplate>>::Write(value.prefab, context);
  return FieldCodec<Ref<GameObject>>::Write(value.object, context);
}

}  // namespace Engine
