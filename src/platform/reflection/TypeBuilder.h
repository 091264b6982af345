#pragma once
// Collects a type's authored fields. A component, data asset or record lists them once, in a
// public static Reflect next to its fields:
//
//   static void Reflect(Engine::TypeBuilder<NoiseTrigger>& t) {
//     t.Base<Trigger>().Field("radius", &NoiseTrigger::radius).Field("target", &NoiseTrigger::target);
//   }
//
// The field name is its key in level files (camelCase, as authored); its default is whatever the
// member is initialised to. A type without a member Reflect may give a free function
// `void Reflect(TypeBuilder<T>&)` in its namespace instead (for types we do not own).
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/reflection/FieldCodec.h"
#include "platform/reflection/ReadContext.h"
#include "platform/reflection/TypeInfo.h"

namespace Engine {

template <class T>
class TypeBuilder;

namespace detail {
template <class T>
concept HasMemberReflect = requires(TypeBuilder<T>& builder) { T::Reflect(builder); };
template <class T>
concept HasFreeReflect = requires(TypeBuilder<T>& builder) { Reflect(builder); };

template <class T>
void CallReflect(TypeBuilder<T>& builder) {
  if constexpr (HasMemberReflect<T>) {
    T::Reflect(builder);
  } else {
    static_assert(HasFreeReflect<T>, "the type needs a public static Reflect(TypeBuilder<T>&)");
    Reflect(builder);
  }
}

// Reads each key of the JSON object into the field of that name. Keys in `reserved` belong to
// the caller; any other key without a field is reported once and skipped.
void ReadFields(const std::vector<FieldInfo>& fields, void* object, const nlohmann::json& json, ReadContext& context,
                const std::vector<std::string_view>& reserved = {});
nlohmann::json WriteFields(const std::vector<FieldInfo>& fields, const void* object, WriteContext& context);
}  // namespace detail

template <class T>
class TypeBuilder {
 public:
  template <class C, class M>
  TypeBuilder& Field(std::string name, M C::*member) {
    static_assert(std::is_base_of_v<C, T>, "the field belongs to another type");
    static_assert(HasFieldCodec<M>, "no FieldCodec for this field's type: specialise FieldCodec or add a Reflect");
    FieldInfo field;
    field.name = std::move(name);
    field.read = [member](void* object, const nlohmann::json& json, ReadContext& context) {
      return FieldCodec<M>::Read(json, static_cast<T*>(object)->*member, context);
    };
    field.write = [member](const void* object, WriteContext& context) {
      return FieldCodec<M>::Write(static_cast<const T*>(object)->*member, context);
    };
    field.names = FieldNames<M>::kind;
    Add(std::move(field));
    return *this;
  }

  // Says what the string of the field last added names (a sound group, a localization key...):
  //   t.Field("soundName", &PlaySoundOnDrop::soundName).Names(NameKind::SoundGroup)
  TypeBuilder& Names(NameKind kind) {
    if (last < fields.size()) fields[last].names = kind;
    return *this;
  }

  // Pulls in the fields of a base class's Reflect.
  template <class B>
  TypeBuilder& Base() {
    static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>, "Base<B> needs a base class of the type");
    TypeBuilder<B> base;
    detail::CallReflect(base);
    for (FieldInfo& inherited : base.TakeFields()) {
      FieldInfo field;
      field.name = std::move(inherited.name);
      field.read = [read = std::move(inherited.read)](void* object, const nlohmann::json& json, ReadContext& context) {
        return read(static_cast<B*>(static_cast<T*>(object)), json, context);
      };
      field.write = [write = std::move(inherited.write)](const void* object, WriteContext& context) {
        return write(static_cast<const B*>(static_cast<const T*>(object)), context);
      };
      field.names = inherited.names;
      Add(std::move(field));
    }
    for (auto& used : base.TakeUses()) uses.push_back(std::move(used));
    return *this;
  }

  // A name the type looks up by itself, whatever its fields say (a sound every copy plays), so a
  // level check finds it missing wherever the type is used.
  TypeBuilder& Uses(NameKind kind, std::string name) {
    uses.emplace_back(kind, std::move(name));
    return *this;
  }

  // At most `count` components of this type in one load of level data (a scene or a template
  // copy); the builder skips the rest with one error naming the file. For types whose cost grows
  // faster than their number, such as bodies that may all touch one another.
  TypeBuilder& MaxPerLoad(int count) {
    maxPerLoad = count;
    return *this;
  }

  const std::vector<FieldInfo>& Fields() const { return fields; }
  std::vector<FieldInfo> TakeFields() { return std::move(fields); }
  int MaxPerLoadCount() const { return maxPerLoad; }
  std::vector<std::pair<NameKind, std::string>> TakeUses() { return std::move(uses); }

 private:
  // A later field of the same name (a derived class's) replaces the earlier one.
  void Add(FieldInfo field) {
    for (size_t i = 0; i < fields.size(); ++i) {
      if (fields[i].name == field.name) {
        fields[i] = std::move(field);
        last = i;
        return;
      }
    }
    last = fields.size();
    fields.push_back(std::move(field));
  }

  std::vector<FieldInfo> fields;
  size_t last = static_cast<size_t>(-1);  // the field Names applies to
  int maxPerLoad = 0;  // 0: unbounded
  std::vector<std::pair<NameKind, std::string>> uses;
};

namespace detail {
template <class R>
const std::vector<FieldInfo>& RecordFields() {
  static const std::vector<FieldInfo> fields = [] {
    TypeBuilder<R> builder;
    R::Reflect(builder);
    return builder.TakeFields();
  }();
  return fields;
}
}  // namespace detail

// A record: a plain struct with a static Reflect, read from a JSON object field by field (keys
// left out keep the value already there).
template <class R>
concept ReflectedRecord = detail::HasMemberReflect<R> && !std::is_base_of_v<Object, R>;

template <class R>
struct FieldCodec<R, std::enable_if_t<ReflectedRecord<R>>> {
  static bool Read(const nlohmann::json& json, R& value, ReadContext& context) {
    if (!json.is_object()) {
      context.Warn(detail::Expected("an object", json));
      return false;
    }
    if (context.TooDeep()) return false;
    detail::ReadFields(detail::RecordFields<R>(), &value, json, context);
    return true;
  }
  static nlohmann::json Write(const R& value, WriteContext& context) {
    return detail::WriteFields(detail::RecordFields<R>(), &value, context);
  }
};

}  // namespace Engine
