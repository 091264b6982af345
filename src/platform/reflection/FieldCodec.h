#pragma once
// How one kind of authored value is read from level data and written back (writing is what
// clones live objects). Other parts give their own value types a codec by specialising
// FieldCodec:
//
//   template <> struct Engine::FieldCodec<MyValue> {
//     static bool Read(const nlohmann::json& json, MyValue& value, ReadContext& context);
//     static nlohmann::json Write(const MyValue& value, WriteContext& context);
//   };
//
// Read, on an unusable value, writes one line with context.Warn (it names the file, object and
// field), leaves `value` as it was and answers false. A codec that defers a reference must
// succeed after deferring. Structs with a static Reflect(TypeBuilder<R>&) are records and need
// no codec of their own (see TypeBuilder.h).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "platform/core/Color.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectTemplate.h"
#include "platform/core/Ref.h"
#include "platform/level/DataAsset.h"
#include "platform/reflection/ReadContext.h"
#include "platform/render/mesh/Mesh.h"

namespace Engine {

template <class T, class Enable = void>
struct FieldCodec;

namespace detail {
// "a string", "a number", ... for messages.
std::string_view KindOf(const nlohmann::json& value);
// "expected <what>, got <kind>" (with the value itself when it is short).
std::string Expected(std::string_view what, const nlohmann::json& got);
// The registered name of a type, else its C++ name.
std::string TypeLabel(std::type_index type);

bool ReadEnum(const nlohmann::json& json, std::type_index type, int64_t& value, ReadContext& context);
nlohmann::json WriteEnum(std::type_index type, int64_t value);

bool ParseReference(const nlohmann::json& json, RefRequest& request, ReadContext& context);
// The component a reference names on the target, among those `accepts`; null with `error` set.
Component* SelectComponent(const RefTarget& found, const RefRequest& request, bool (*accepts)(const Component&),
                           std::string_view wanted, std::string& error);

bool ReadAsset(const nlohmann::json& json, std::shared_ptr<DataAsset>& asset, ReadContext& context);
std::string WrongAssetType(const DataAsset& asset, std::string_view wanted);
nlohmann::json WriteAsset(const std::shared_ptr<DataAsset>& asset, WriteContext& context);

template <class T>
bool Accepts(const Component& component) {
  if constexpr (std::is_same_v<T, Component>) {
    return true;  // any component (a field that takes whichever contract the object implements)
  } else {
    return dynamic_cast<const T*>(&component) != nullptr;
  }
}
}  // namespace detail

template <class T>
concept HasFieldCodec = requires(const nlohmann::json& j, T& v, const T& cv, ReadContext& r, WriteContext& w) {
  { FieldCodec<T>::Read(j, v, r) } -> std::convertible_to<bool>;
  { FieldCodec<T>::Write(cv, w) } -> std::convertible_to<nlohmann::json>;
};

#define BRASK_DETAIL_DECLARE_CODEC(T)                                           \
  template <>                                                                   \
  struct FieldCodec<T> {                                                        \
    static bool Read(const nlohmann::json& json, T& value, ReadContext& context); \
    static nlohmann::json Write(const T& value, WriteContext& context);         \
  }
BRASK_DETAIL_DECLARE_CODEC(bool);
BRASK_DETAIL_DECLARE_CODEC(int32_t);
BRASK_DETAIL_DECLARE_CODEC(uint32_t);
BRASK_DETAIL_DECLARE_CODEC(int64_t);
BRASK_DETAIL_DECLARE_CODEC(float);
BRASK_DETAIL_DECLARE_CODEC(double);
BRASK_DETAIL_DECLARE_CODEC(std::string);
BRASK_DETAIL_DECLARE_CODEC(glm::vec2);
BRASK_DETAIL_DECLARE_CODEC(glm::vec3);
BRASK_DETAIL_DECLARE_CODEC(glm::vec4);
// Euler degrees [x, y, z] (applied Z, X, Y), [x, y, z, w] or {"x", "y", "z", "w"}; written as [x, y, z, w].
BRASK_DETAIL_DECLARE_CODEC(glm::quat);
// [r, g, b(, a)] or "#RRGGBB(AA)"; written as [r, g, b, a].
BRASK_DETAIL_DECLARE_CODEC(Color);
// {"box": size, "center"?}, {"plane": [sx, sz], "center"?}, {"vertices", "indices"}, or a mesh file's path.
BRASK_DETAIL_DECLARE_CODEC(std::shared_ptr<Mesh>);
// The level-relative path of a template file.
BRASK_DETAIL_DECLARE_CODEC(std::shared_ptr<ObjectTemplate>);
#undef BRASK_DETAIL_DECLARE_CODEC

// Registered enumerations by value name; an integer that is one of the values is accepted too.
template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
  static bool Read(const nlohmann::json& json, E& value, ReadContext& context) {
    int64_t raw = 0;
    if (!detail::ReadEnum(json, typeid(E), raw, context)) return false;
    value = static_cast<E>(raw);
    return true;
  }
  static nlohmann::json Write(const E& value, WriteContext&) {
    return detail::WriteEnum(typeid(E), static_cast<int64_t>(value));
  }
};

// A JSON array; an unusable element is reported and left out, the others are kept.
template <class T>
struct FieldCodec<std::vector<T>> {
  static bool Read(const nlohmann::json& json, std::vector<T>& value, ReadContext& context) {
    if (!json.is_array()) {
      context.Warn(detail::Expected("an array", json));
      return false;
    }
    if (context.TooDeep()) return false;
    // Elements are read in place and the buffer moves with the vector, so references deferred
    // into elements stay valid.
    std::vector<T> items;
    items.reserve(json.size());
    for (size_t i = 0; i < json.size(); ++i) {
      auto at = context.Index(i);
      if constexpr (std::is_same_v<T, bool>) {
        bool item = false;
        if (FieldCodec<bool>::Read(json[i], item, context)) items.push_back(item);
      } else {
        items.emplace_back();
        if (!FieldCodec<T>::Read(json[i], items.back(), context)) items.pop_back();
      }
    }
    value = std::move(items);
    return true;
  }
  static nlohmann::json Write(const std::vector<T>& value, WriteContext& context) {
    nlohmann::json array = nlohmann::json::array();
    for (const auto& item : value) array.push_back(FieldCodec<T>::Write(item, context));
    return array;
  }
};

// {"ref": id} or {"path": "Root/Child"}, with optional "component" and "index"; null is none.
// Ref<GameObject> takes the object, Ref<Transform> its transform, any other Ref<T> the first
// component of the object that is a T.
template <class T>
struct FieldCodec<Ref<T>> {
  static bool Read(const nlohmann::json& json, Ref<T>& value, ReadContext& context) {
    value.SetFieldName(context.component.empty() ? context.FieldPath() : context.component + "." + context.FieldPath());
    if (json.is_null()) {
      value = nullptr;
      return true;
    }
    RefRequest request;
    if (!detail::ParseReference(json, request, context)) return false;
    Ref<T>* target = &value;
    return context.DeferReference(std::move(request), [target](const RefTarget& found, const RefRequest& r) {
      return Assign(*target, found, r);
    });
  }

  static nlohmann::json Write(const Ref<T>& value, WriteContext& context) {
    T* target = value.Get();
    if (!target) return nullptr;
    if constexpr (std::is_same_v<T, GameObject>) {
      return context.ObjectReference(*target);
    } else if constexpr (std::is_same_v<T, Transform>) {
      return context.ObjectReference(target->gameObject());
    } else {
      const Component* component = nullptr;
      if constexpr (std::is_base_of_v<Component, T>) component = target;
      else component = dynamic_cast<const Component*>(target);
      if (!component) return nullptr;
      return context.ComponentReference(*component, &detail::Accepts<T>);
    }
  }

 private:
  static std::string Assign(Ref<T>& out, const RefTarget& found, const RefRequest& request) {
    if constexpr (std::is_same_v<T, GameObject>) {
      out = found.object;
      return {};
    } else if constexpr (std::is_same_v<T, Transform>) {
      out = &found.object->transform();
      return {};
    } else {
      std::string error;
      Component* component =
          detail::SelectComponent(found, request, &detail::Accepts<T>, detail::TypeLabel(typeid(T)), error);
      if (!component) return error;
      out = dynamic_cast<T*>(component);
      return {};
    }
  }
};

// A data asset by its level-relative path, loaded once and cached by the level.
template <class T>
struct FieldCodec<std::shared_ptr<T>, std::enable_if_t<std::is_base_of_v<DataAsset, T>>> {
  static bool Read(const nlohmann::json& json, std::shared_ptr<T>& value, ReadContext& context) {
    std::shared_ptr<DataAsset> asset;
    if (!detail::ReadAsset(json, asset, context)) return false;
    if (!asset) {
      value = nullptr;
      return true;
    }
    auto typed = std::dynamic_pointer_cast<T>(asset);
    if (!typed) {
      context.Warn(detail::WrongAssetType(*asset, detail::TypeLabel(typeid(T))));
      return false;
    }
    value = std::move(typed);
    return true;
  }
  static nlohmann::json Write(const std::shared_ptr<T>& value, WriteContext& context) {
    return detail::WriteAsset(value, context);
  }
};

}  // namespace Engine
