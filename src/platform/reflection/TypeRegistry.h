#pragma once
// Every reflected type by name: components and data assets (made by name from level data) and
// enumerations (read by value name). Types register once, next to their implementation:
//
//   BRASK_REGISTER_COMPONENT(NoiseTrigger);           // name: the class name without namespaces
//   BRASK_REGISTER_COMPONENT_AS(Foo, "OtherName");
//   BRASK_REGISTER_ASSET(EnemyAsset);                 // derives from Engine::DataAsset
//   BRASK_REGISTER_ENUM(DifficultyMode, {{"Ghost", DifficultyMode::Ghost}, {"Easy", DifficultyMode::Easy}});
//
// The macros run from static initialisers and work at namespace scope, inside a namespace or
// outside it. A second registration under a taken name is reported and ignored.
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/level/assets/DataAsset.h"
#include "platform/reflection/TypeBuilder.h"
#include "platform/reflection/TypeInfo.h"

namespace Engine {

class TypeRegistry {
 public:
  static TypeRegistry& Instance();

  void Add(TypeInfo info);
  void AddEnum(EnumInfo info);

  const TypeInfo* Find(std::string_view name) const;
  const TypeInfo* Find(std::type_index type) const;
  // By the object's dynamic type.
  const TypeInfo* Find(const Object& object) const;
  const EnumInfo* FindEnum(std::string_view name) const;
  const EnumInfo* FindEnum(std::type_index type) const;
  std::vector<const TypeInfo*> Types(TypeKind kind) const;

  // The registered name of a component's or asset's dynamic type; "" when it is not registered.
  static std::string_view NameOf(const Object& object);
  // True when the object is of the type registered as `typeName` or of one derived from it.
  static bool IsA(const Object& object, std::string_view typeName);

 private:
  TypeRegistry() = default;

  std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> byName;
  std::unordered_map<std::type_index, const TypeInfo*> byType;
  std::map<std::string, std::unique_ptr<EnumInfo>, std::less<>> enumsByName;
  std::unordered_map<std::type_index, const EnumInfo*> enumsByType;
};

namespace detail {
// "Game::Sub::Name" -> "Name"
std::string_view StripNamespaces(std::string_view name);

template <class T>
TypeInfo MakeTypeInfo(std::string_view name, TypeKind kind) {
  TypeInfo info;
  info.name = std::string(name);
  info.type = typeid(T);
  info.kind = kind;
  TypeBuilder<T> builder;
  CallReflect(builder);
  info.fields = builder.TakeFields();
  info.maxPerLoad = builder.MaxPerLoadCount();
  info.uses = builder.TakeUses();
  info.fromObject = [](Object* object) -> void* { return static_cast<T*>(object); };
  info.isInstance = [](const Object& object) { return dynamic_cast<const T*>(&object) != nullptr; };
  return info;
}

template <class T>
struct ComponentRegistrar {
  explicit ComponentRegistrar(std::string_view name) {
    static_assert(std::is_base_of_v<Component, T>, "BRASK_REGISTER_COMPONENT needs a Component");
    TypeInfo info = MakeTypeInfo<T>(name, TypeKind::Component);
    // An abstract base registers only its name and fields, for narrowing references.
    if constexpr (!std::is_abstract_v<T>)
      info.createComponent = []() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
    TypeRegistry::Instance().Add(std::move(info));
  }
};

template <class T>
struct AssetRegistrar {
  explicit AssetRegistrar(std::string_view name) {
    static_assert(std::is_base_of_v<DataAsset, T>, "BRASK_REGISTER_ASSET needs a DataAsset");
    TypeInfo info = MakeTypeInfo<T>(name, TypeKind::Asset);
    info.createAsset = []() -> std::shared_ptr<DataAsset> {
      auto asset = std::make_shared<T>();
      ObjectAccess::SetSelf(*asset, asset);
      return asset;
    };
    TypeRegistry::Instance().Add(std::move(info));
  }
};

template <class E>
struct EnumRegistrar {
  EnumRegistrar(std::string_view name, std::initializer_list<std::pair<std::string_view, E>> values) {
    static_assert(std::is_enum_v<E>, "BRASK_REGISTER_ENUM needs an enumeration");
    EnumInfo info;
    info.name = std::string(StripNamespaces(name));
    info.type = typeid(E);
    for (const auto& [valueName, value] : values) info.values.emplace_back(std::string(valueName), static_cast<int64_t>(value));
    TypeRegistry::Instance().AddEnum(std::move(info));
  }
};
}  // namespace detail

}  // namespace Engine

#define BRASK_DETAIL_CONCAT2(a, b) a##b
#define BRASK_DETAIL_CONCAT(a, b) BRASK_DETAIL_CONCAT2(a, b)
#define BRASK_DETAIL_UNIQUE(prefix) BRASK_DETAIL_CONCAT(prefix, __COUNTER__)

#define BRASK_REGISTER_COMPONENT_AS(Type, Name)                                                 \
  [[maybe_unused]] static const ::Engine::detail::ComponentRegistrar<Type> BRASK_DETAIL_UNIQUE( \
      braskComponentRegistration_) {                                                           \
    Name                                                                                       \
  }
#define BRASK_REGISTER_COMPONENT(Type) \
  BRASK_REGISTER_COMPONENT_AS(Type, ::Engine::detail::StripNamespaces(#Type))

#define BRASK_REGISTER_ASSET_AS(Type, Name)                                                                     \
  [[maybe_unused]] static const ::Engine::detail::AssetRegistrar<Type> BRASK_DETAIL_UNIQUE(braskAssetRegistration_) { \
    Name                                                                                                         \
  }
#define BRASK_REGISTER_ASSET(Type) BRASK_REGISTER_ASSET_AS(Type, ::Engine::detail::StripNamespaces(#Type))

// The values go as a braced list of {"Name", Enum::Value} pairs.
#define BRASK_REGISTER_ENUM(Type, ...)                                                                 \
  [[maybe_unused]] static const ::Engine::detail::EnumRegistrar<Type> BRASK_DETAIL_UNIQUE(braskEnumRegistration_)( \
      #Type, __VA_ARGS__)
