#pragma once
// What the registry knows of a reflected type: its name, its authored fields with their readers
// and writers, and how to make one. Enumerations keep their named values.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/reflection/NameKind.h"

namespace Engine {

class Component;
class DataAsset;
class Object;
class ReadContext;
class WriteContext;

enum class TypeKind { Component, Asset, Record };

struct FieldInfo {
  std::string name;
  // `object` points to the type that declared the field list (already cast to it).
  std::function<bool(void* object, const nlohmann::json& value, ReadContext& context)> read;
  std::function<nlohmann::json(const void* object, WriteContext& context)> write;
  // What the field's string (or each string of its list) names, for a level check.
  NameKind names = NameKind::None;
};

struct TypeInfo {
  std::string name;
  std::type_index type = typeid(void);
  TypeKind kind = TypeKind::Record;
  std::vector<FieldInfo> fields;
  std::unique_ptr<Component> (*createComponent)() = nullptr;
  std::shared_ptr<DataAsset> (*createAsset)() = nullptr;
  // The registered type's own address inside an engine object, as the field readers expect it.
  void* (*fromObject)(Object*) = nullptr;
  // True for objects of this type or of a type derived from it.
  bool (*isInstance)(const Object&) = nullptr;
  // Components of this type one load may build (0: no bound); see TypeBuilder::MaxPerLoad.
  int maxPerLoad = 0;
  // Names the type looks up by itself (see TypeBuilder::Uses).
  std::vector<std::pair<NameKind, std::string>> uses;

  const FieldInfo* FindField(std::string_view fieldName) const;
  void* FieldsOf(Object& object) const { return fromObject(&object); }
  const void* FieldsOf(const Object& object) const { return fromObject(const_cast<Object*>(&object)); }
};

struct EnumInfo {
  std::string name;
  std::type_index type = typeid(void);
  std::vector<std::pair<std::string, int64_t>> values;

  std::optional<int64_t> ValueOf(std::string_view valueName) const;
  const std::string* NameOf(int64_t value) const;
};

}  // namespace Engine
