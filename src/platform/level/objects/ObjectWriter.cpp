/*
 * Turns live objects into the JSON that ObjectBuilder reads. WriteObject walks the hierarchy depth
 * first, calling WriteComponent for the components of each object, with one WriteContext shared by
 * the whole walk. The key names and the values left out must stay in step with the builder, or a
 * copy would differ from its source.
 */
#include "platform/level/objects/ObjectWriter.h"

#include <fmt/format.h>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/reflection/TypeRegistry.h"

namespace Engine {

nlohmann::json ObjectWriter::WriteComponent(const Component& component, WriteContext& context) {
  const TypeInfo* info = TypeRegistry::Instance().Find(component);
  // The null JSON tells WriteObject to leave the component out and log it.
  if (!info || info->kind != TypeKind::Component) return nullptr;
  nlohmann::json json = detail::WriteFields(info->fields, info->FieldsOf(component), context);
  // Set after the fields, so the registered type name is what ends up under "type".
  json["type"] = info->name;
  // Written only when false. A type with its own "enabled" field has already used the key, and the
  // builder would read it as that field.
  if (!component.Enabled() && !info->FindField("enabled")) json["enabled"] = false;
  return json;
}

nlohmann::json ObjectWriter::WriteObject(const GameObject& object, WriteContext& context) {
  const Transform& transform = object.transform();
  // Local values, so the result is relative to whatever parent it is later built under.
  nlohmann::json json = {
      {"name", object.Name()},
      {"position", FieldCodec<glm::vec3>::Write(transform.LocalPosition(), context)},
      {"rotation", FieldCodec<glm::quat>::Write(transform.LocalRotation(), context)},
      {"scale", FieldCodec<glm::vec3>::Write(transform.LocalScale(), context)},
  };
  if (auto it = context.ids.find(&object); it != context.ids.end()) json["id"] = it->second;
  if (object.Tag() != "Untagged") json["tag"] = object.Tag();
  if (object.Layer() != 0) json["layer"] = object.Layer();
  if (!object.ActiveSelf()) json["active"] = false;
  if (object.IsStatic()) json["isStatic"] = true;

  nlohmann::json components = nlohmann::json::array();
  for (const auto& component : object.Components()) {
    // The transform is already covered by position, rotation and scale above.
    if (component.get() == &transform) continue;
    nlohmann::json written = WriteComponent(*component, context);
    if (written.is_null()) {
      Debug::LogWarning(fmt::format("{}: component {} is not registered and cannot be written; left out",
                                    transform.Path(), detail::TypeLabel(typeid(*component))));
      continue;
    }
    components.push_back(std::move(written));
  }
  if (!components.empty()) json["components"] = std::move(components);

  nlohmann::json children = nlohmann::json::array();
  for (size_t i = 0; i < transform.ChildCount(); ++i)
    children.push_back(WriteObject(transform.GetChild(i)->gameObject(), context));
  if (!children.empty()) json["children"] = std::move(children);
  return json;
}

}  // namespace Engine
