/*
 * Keeps the table of reflected types and enumerations, and moves fields between objects and JSON.
 * Registrars pass descriptions to Add and AddEnum during static initialisation; each description
 * then lives on the heap, owned by the name map, while the type map points at the same one.
 * Lookups hand out those pointers, or null when nothing matches. ReadFields and WriteFields work
 * from a field list alone, without consulting the registry, calling each field's stored reader or
 * writer on the object.
 */
#include "platform/reflection/TypeRegistry.h"

#include <fmt/format.h>

#include "platform/core/Debug.h"
#include "platform/level/LevelContext.h"
#include "platform/reflection/NameLedger.h"

namespace Engine {

const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const {
  for (const auto& field : fields)
    if (field.name == fieldName) return &field;
  return nullptr;
}

std::optional<int64_t> EnumInfo::ValueOf(std::string_view valueName) const {
  for (const auto& [n, v] : values)
    if (n == valueName) return v;
  return std::nullopt;
}

// When two names share a value, the one listed first is returned: with {"A", 1} and {"B", 1}, both
// names read as 1, but 1 is named "A".
const std::string* EnumInfo::NameOf(int64_t value) const {
  for (const auto& [n, v] : values)
    if (v == value) return &n;
  return nullptr;
}

// ---------------------------------------------------------------------------------------------

TypeRegistry& TypeRegistry::Instance() {
  // Built on first use, because registrars in other source files run in no fixed order and may get
  // here before this file's own statics are set up.
  static TypeRegistry registry;
  return registry;
}

void TypeRegistry::Add(TypeInfo info) {
  if (info.name.empty()) {
    Debug::LogError("TypeRegistry: a type cannot be registered without a name");
    return;
  }
  // Both keys must be free. A type already registered under another name is refused too, so the
  // two maps stay in step.
  if (byName.count(info.name) || byType.count(info.type)) {
    Debug::LogError(fmt::format("TypeRegistry: '{}' is registered twice; the second registration is ignored",
                                info.name));
    return;
  }
  auto stored = std::make_unique<TypeInfo>(std::move(info));
  byType.emplace(stored->type, stored.get());
  // The key is a copy: moving the name out of the stored description would leave its own name
  // field unspecified, and NameOf returns that field.
  std::string name = stored->name;
  byName.emplace(std::move(name), std::move(stored));
}

void TypeRegistry::AddEnum(EnumInfo info) {
  if (enumsByName.count(info.name) || enumsByType.count(info.type)) {
    Debug::LogError(fmt::format("TypeRegistry: enumeration '{}' is registered twice; the second registration is ignored",
                                info.name));
    return;
  }
  auto stored = std::make_unique<EnumInfo>(std::move(info));
  enumsByType.emplace(stored->type, stored.get());
  std::string name = stored->name;
  enumsByName.emplace(std::move(name), std::move(stored));
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
  auto it = byName.find(name);
  return it == byName.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
  auto it = byType.find(type);
  return it == byType.end() ? nullptr : it->second;
}

// The match is on the exact dynamic type, so an unregistered class derived from a registered one
// gives null. IsA does accept such an object, since it tests with a dynamic_cast.
const TypeInfo* TypeRegistry::Find(const Object& object) const { return Find(std::type_index(typeid(object))); }

const EnumInfo* TypeRegistry::FindEnum(std::string_view name) const {
  auto it = enumsByName.find(name);
  return it == enumsByName.end() ? nullptr : it->second.get();
}

const EnumInfo* TypeRegistry::FindEnum(std::type_index type) const {
  auto it = enumsByType.find(type);
  return it == enumsByType.end() ? nullptr : it->second;
}

// The list comes out sorted by name, the order of the map, whatever order the types were
// registered in.
std::vector<const TypeInfo*> TypeRegistry::Types(TypeKind kind) const {
  std::vector<const TypeInfo*> list;
  for (const auto& [name, info] : byName)
    if (info->kind == kind) list.push_back(info.get());
  return list;
}

// The view points into the registry's stored description, not into the object, so it outlives the
// object.
std::string_view TypeRegistry::NameOf(const Object& object) {
  const TypeInfo* info = Instance().Find(object);
  return info ? std::string_view(info->name) : std::string_view{};
}

bool TypeRegistry::IsA(const Object& object, std::string_view typeName) {
  const TypeInfo* info = Instance().Find(typeName);
  return info && info->isInstance && info->isInstance(object);
}

std::string_view Component::TypeName() const { return TypeRegistry::NameOf(*this); }
std::string_view DataAsset::TypeName() const { return TypeRegistry::NameOf(*this); }

// ---------------------------------------------------------------------------------------------

namespace detail {

std::string_view StripNamespaces(std::string_view name) {
  const size_t colon = name.rfind("::");
  return colon == std::string_view::npos ? name : name.substr(colon + 2);
}

// Expects a JSON object, since key() throws on other non-empty values. Keys arrive in the JSON
// library's sorted order, not as written in the file, so "radius" is read before "target" either
// way.
void ReadFields(const std::vector<FieldInfo>& fields, void* object, const nlohmann::json& json, ReadContext& context,
                const std::vector<std::string_view>& reserved) {
  for (auto it = json.begin(); it != json.end(); ++it) {
    const std::string& key = it.key();
    const FieldInfo* field = nullptr;
    for (const auto& f : fields)
      if (f.name == key) {
        field = &f;
        break;
      }
    if (!field) {
      bool taken = false;
      for (auto r : reserved) taken = taken || r == key;
      if (!taken) context.Warn(fmt::format("unknown field '{}'; ignored", key));
      continue;
    }
    // The guard keeps the key on the field path until the end of this iteration; it has to be a
    // named variable, or the path would be popped before the read.
    auto at = context.Field(key);
    // Must come before the read, which may queue new references under this same path; dropping
    // afterwards would discard those as well.
    if (context.replacing && context.references) context.references->Drop(context.owner, context.FieldPath());
    // The result is not used: a field that fails to read does not stop the ones after it.
    field->read(object, it.value(), context);
  }
  NameLedger* ledger = context.level ? context.level->Names() : nullptr;
  if (!ledger) return;
  // The value as read, or the default where the data says nothing: both are looked up at play.
  WriteContext writing;
  for (const auto& field : fields) {
    if (field.names == NameKind::None) continue;
    auto at = context.Field(field.name);
    const nlohmann::json value = field.write(object, writing);
    if (value.is_string()) ledger->Note(field.names, value.get<std::string>(), context.Location());
    if (!value.is_array()) continue;
    // Each string is noted under its own index, so for ["a", 3, "b"] the locations end in [0] and
    // [2] and the number is passed over.
    for (size_t i = 0; i < value.size(); ++i) {
      if (!value[i].is_string()) continue;
      auto item = context.Index(i);
      ledger->Note(field.names, value[i].get<std::string>(), context.Location());
    }
  }
}

nlohmann::json WriteFields(const std::vector<FieldInfo>& fields, const void* object, WriteContext& context) {
  // Starting from an explicit object makes a type without fields write {} instead of null.
  nlohmann::json json = nlohmann::json::object();
  for (const auto& field : fields) json[field.name] = field.write(object, context);
  return json;
}

}  // namespace detail
}  // namespace Engine
