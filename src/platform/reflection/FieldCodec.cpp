/*
 * Converts field values to and from JSON for many types: scalars, vectors, rotations, colours,
 * enumerations, and shared meshes, templates and assets. A reader checks the JSON's shape and
 * range first and stores the result last, so a read that returns false leaves the caller's value
 * as it was. The shared helpers at the top do the checking and word the messages, while the codecs
 * below pick limits and layouts. Shared values go through the context: a reader turns an object or
 * a path into a pointer, and a writer hands the pointer to the context when sharing is on.
 */
#include "platform/reflection/FieldCodec.h"

#include <cxxabi.h>

#include <cmath>
#include <cstdlib>
#include <limits>

#include <fmt/format.h>

#include "platform/core/Transform.h"
#include "platform/level/assets/AssetDatabase.h"
#include "platform/level/LevelContext.h"
#include "platform/level/templates/Prefab.h"
#include "platform/level/templates/TemplateCache.h"
#include "platform/reflection/MeshJson.h"
#include "platform/reflection/TypeRegistry.h"

namespace Engine {
namespace detail {

// The phrases carry their article so they fit straight after "got" in a message. The returned
// views point at literals and stay valid for the whole run.
std::string_view KindOf(const nlohmann::json& value) {
  switch (value.type()) {
    case nlohmann::json::value_t::null: return "null";
    case nlohmann::json::value_t::boolean: return "a boolean";
    case nlohmann::json::value_t::string: return "a string";
    case nlohmann::json::value_t::array: return "an array";
    case nlohmann::json::value_t::object: return "an object";
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned:
    case nlohmann::json::value_t::number_float: return "a number";
    default: return "an unusable value";
  }
}

// Builds the text for a JSON value of the wrong shape. For the number 5 where a string was wanted
// it gives "expected a string, got a number 5"; arrays and objects are named by kind only, which
// keeps the message short.
std::string Expected(std::string_view what, const nlohmann::json& got) {
  std::string text = fmt::format("expected {}, got {}", what, KindOf(got));
  // Null counts as a primitive in this library, so it is left out here; otherwise the message
  // would end in "null null".
  if (got.is_primitive() && !got.is_null()) {
    std::string shown = got.dump();
    // 37 characters plus the three dots keep the excerpt at 40.
    if (shown.size() > 40) shown = shown.substr(0, 37) + "...";
    text += " " + shown;
  }
  return text;
}

// Finds a readable name for messages, preferring the registered name of a type, then that of an
// enumeration, and only then the compiler's own name with its namespaces stripped.
std::string TypeLabel(std::type_index type) {
  const TypeRegistry& registry = TypeRegistry::Instance();
  if (const TypeInfo* info = registry.Find(type)) return info->name;
  if (const EnumInfo* info = registry.FindEnum(type)) return info->name;
  int status = 0;
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  // A failed demangling falls back to the raw name. The text is copied into a string before the
  // buffer goes, since the demangler allocates it with malloc and the caller must free it; freeing
  // null does nothing.
  std::string name = status == 0 && demangled ? demangled : type.name();
  std::free(demangled);
  return std::string(StripNamespaces(name));
}

namespace {
// Accepts any JSON number with a whole value inside [min, max], so 3.0 reads as 3 while 3.5 is
// refused. Everything passes through int64_t, and out is written only on success, which lets
// callers pass their own field directly.
bool ReadInteger(const nlohmann::json& json, int64_t min, int64_t max, int64_t& out, ReadContext& context) {
  int64_t value = 0;
  // Unsigned has to be tested first, because is_number_integer is also true for unsigned values.
  // Reading one above the int64_t maximum as signed would turn it negative and could slip past the
  // range check.
  if (json.is_number_unsigned()) {
    const uint64_t u = json.get<uint64_t>();
    if (u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
      context.Warn(fmt::format("{} is out of range", u));
      return false;
    }
    value = static_cast<int64_t>(u);
  } else if (json.is_number_integer()) {
    value = json.get<int64_t>();
  } else if (json.is_number_float()) {
    const double d = json.get<double>();
    // 9.2e18 is the largest double below 2^63.
    if (!std::isfinite(d) || d != std::floor(d) || std::abs(d) > 9.2e18) {
      context.Warn(Expected("an integer", json));
      return false;
    }
    value = static_cast<int64_t>(d);
  } else {
    context.Warn(Expected("an integer", json));
    return false;
  }
  if (value < min || value > max) {
    context.Warn(fmt::format("{} is out of range [{}, {}]", value, min, max));
    return false;
  }
  out = value;
  return true;
}

// Reads a finite number whose magnitude is at most limit; integers are accepted and converted. A
// caller that narrows the result passes the target type's limit, so its cast cannot overflow.
bool ReadNumber(const nlohmann::json& json, double& out, ReadContext& context, double limit) {
  if (!json.is_number()) {
    context.Warn(Expected("a number", json));
    return false;
  }
  const double d = json.get<double>();
  if (!std::isfinite(d) || std::abs(d) > limit) {
    context.Warn(fmt::format("{} is not a finite number in range", json.dump()));
    return false;
  }
  out = d;
  return true;
}

// The largest finite float: 1e39 is a valid double but is refused for float fields instead of
// becoming infinity.
constexpr double FloatLimit = std::numeric_limits<float>::max();
// The order matches the array form and the memory order in which the values are stored.
constexpr const char* AxisNames[] = {"x", "y", "z", "w"};

// N floats from [a, b, ...] or {"x": a, "y": b, ...}.
bool ReadFloats(const nlohmann::json& json, size_t count, float* out, ReadContext& context, std::string_view what) {
  // Values collect here first, so a bad third element cannot leave the first two already changed
  // in the caller's vector.
  float values[4] = {};
  if (json.is_array() && json.size() == count) {
    for (size_t i = 0; i < count; ++i) {
      // Checked ahead of ReadNumber so that the message can give the element's position and the
      // whole expected shape.
      if (!json[i].is_number()) {
        context.Warn(fmt::format("expected {}, element {} is {}", what, i, KindOf(json[i])));
        return false;
      }
      double d = 0;
      if (!ReadNumber(json[i], d, context, FloatLimit)) return false;
      values[i] = static_cast<float>(d);
    }
  } else if (json.is_object() && json.size() == count) {
    for (size_t i = 0; i < count; ++i) {
      auto it = json.find(AxisNames[i]);
      if (it == json.end()) {
        context.Warn(fmt::format("expected {}, '{}' is missing", what, AxisNames[i]));
        return false;
      }
      double d = 0;
      if (!ReadNumber(*it, d, context, FloatLimit)) return false;
      values[i] = static_cast<float>(d);
    }
  } else {
    context.Warn(Expected(what, json));
    return false;
  }
  for (size_t i = 0; i < count; ++i) out[i] = values[i];
  return true;
}

// Gives 0 to 15 for a digit of either case and -1 for any other character, which callers must test
// before combining digits.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

// Reads an enumeration from a registered name or from a number. Names need a registration; without
// one, any number in the int32_t range is taken as it is, because there is nothing to check it
// against.
bool ReadEnum(const nlohmann::json& json, std::type_index type, int64_t& value, ReadContext& context) {
  const EnumInfo* info = TypeRegistry::Instance().FindEnum(type);
  if (json.is_string()) {
    const auto& name = json.get_ref<const std::string&>();
    if (!info) {
      context.Warn(fmt::format("the enumeration {} has no registered names; give a number", TypeLabel(type)));
      return false;
    }
    if (auto v = info->ValueOf(name)) {
      value = *v;
      return true;
    }
    // A misspelt name gets the full list of valid names in the warning, joined by commas.
    std::string names;
    for (const auto& [n, v] : info->values) names += (names.empty() ? "" : ", ") + n;
    context.Warn(fmt::format("'{}' is not a value of {} ({})", name, info->name, names));
    return false;
  }
  if (!json.is_number()) {
    context.Warn(Expected(fmt::format("a value of {}", TypeLabel(type)), json));
    return false;
  }
  int64_t raw = 0;
  if (!ReadInteger(json, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(), raw, context))
    return false;
  // For a registered enumeration a number must match a named value, so combined or undeclared
  // numbers are refused.
  if (info && !info->NameOf(raw)) {
    context.Warn(fmt::format("{} is not a value of {}", raw, info->name));
    return false;
  }
  value = raw;
  return true;
}

// Prefers the name, so files stay readable and survive renumbering; a value with no registered
// name is written as its number.
nlohmann::json WriteEnum(std::type_index type, int64_t value) {
  if (const EnumInfo* info = TypeRegistry::Instance().FindEnum(type))
    if (const std::string* name = info->NameOf(value)) return *name;
  return value;
}

// Only takes the reference apart; finding the object is left to others. It fills a local request
// and moves it out at the end, so a bad key halfway leaves the caller's request alone. Unknown
// keys fail the whole reference, which catches typing mistakes such as "compnent".
bool ParseReference(const nlohmann::json& json, RefRequest& request, ReadContext& context) {
  if (!json.is_object()) {
    context.Warn(Expected("a reference {\"ref\": id} or {\"path\": \"A/B\"}", json));
    return false;
  }
  RefRequest parsed;
  for (auto it = json.begin(); it != json.end(); ++it) {
    const std::string& key = it.key();
    const auto& v = it.value();
    if ((key == "ref" || key == "path" || key == "component") && !v.is_string()) {
      context.Warn(fmt::format("reference '{}': {}", key, Expected("a string", v)));
      return false;
    }
    if (key == "ref") parsed.id = v.get<std::string>();
    else if (key == "path") parsed.path = v.get<std::string>();
    else if (key == "component") parsed.component = v.get<std::string>();
    else if (key == "index") {
      // A float such as 1.0 does not count as an integer here. An unsigned value too large for
      // int64_t turns negative in the conversion and is refused by the first comparison.
      if (!v.is_number_integer() || v.get<int64_t>() < 0 || v.get<int64_t>() > std::numeric_limits<int>::max()) {
        context.Warn(fmt::format("reference 'index': {}", Expected("a non-negative integer", v)));
        return false;
      }
      parsed.index = v.get<int>();
    } else {
      context.Warn(fmt::format("unknown reference key '{}'", key));
      return false;
    }
  }
  // An empty "ref" counts as missing, but "path" only has to be present: an empty path is let
  // through for whoever resolves the request.
  if (parsed.id.empty() && !json.contains("path")) {
    context.Warn("a reference needs a non-empty \"ref\" or a \"path\"");
    return false;
  }
  request = std::move(parsed);
  return true;
}

// Picks the component of found.object that the request means and that accepts approves. The object
// must not be null. On failure it returns null with error set; on success error is untouched, and
// the returned pointer is not an owner, since the object keeps the component.
Component* SelectComponent(const RefTarget& found, const RefRequest& request, bool (*accepts)(const Component&),
                           std::string_view wanted, std::string& error) {
  // An id that names a component picks it, unless the reference narrows further.
  if (found.component && request.component.empty() && request.index == 0) {
    if (accepts(*found.component)) return found.component;
    error = fmt::format("component '{}' of '{}' is not a {}", TypeRegistry::NameOf(*found.component),
                        found.object->Name(), wanted);
    return nullptr;
  }
  int seen = 0;
  bool namedExists = false;
  for (const auto& component : found.object->Components()) {
    // The name test uses IsA, so naming a base type should also match components derived from it.
    if (!request.component.empty() && !TypeRegistry::IsA(*component, request.component)) continue;
    namedExists = true;
    if (!accepts(*component)) continue;
    // The index counts only components that passed both tests. With components A, B and C where B
    // and C are accepted, index 1 skips A, counts B as 0 and returns C.
    if (seen++ == request.index) return component.get();
  }
  // By now seen holds the number of matches. The branches go from the most specific cause to the
  // least: the name is absent, the name exists but has the wrong type, too few matches for the
  // index, and nothing suitable at all.
  if (!request.component.empty() && !namedExists)
    error = fmt::format("object '{}' has no component '{}'", found.object->Name(), request.component);
  else if (!request.component.empty() && seen == 0)
    error = fmt::format("component '{}' of '{}' is not a {}", request.component, found.object->Name(), wanted);
  else if (seen > 0)
    error = fmt::format("object '{}' has only {} matching component(s), index {} asked", found.object->Name(), seen,
                        request.index);
  else
    error = fmt::format("object '{}' has no component that is a {}", found.object->Name(), wanted);
  return nullptr;
}

// Null clears the asset, an object is looked up as a shared value, and a string is loaded as a
// path through the level's asset database. The result is a plain DataAsset; whether it is the type
// the field wants has to be checked by the caller, for which WrongAssetType words the message.
bool ReadAsset(const nlohmann::json& json, std::shared_ptr<DataAsset>& asset, ReadContext& context) {
  if (json.is_null()) {
    asset = nullptr;
    return true;
  }
  if (json.is_object()) {
    // The cast gives null both when the lookup finds nothing and when the shared value is of
    // another kind, so either one fails the read.
    auto shared = std::dynamic_pointer_cast<DataAsset>(context.Shared(json));
    if (!shared) return false;
    asset = std::move(shared);
    return true;
  }
  if (!json.is_string()) {
    context.Warn(Expected("the path of an asset file", json));
    return false;
  }
  const auto& path = json.get_ref<const std::string&>();
  if (!context.level) {
    context.Warn(fmt::format("asset '{}' cannot load without a level folder", path));
    return false;
  }
  std::string error;
  auto loaded = context.level->Assets().TryLoad(path, error);
  if (!loaded) {
    // A well-formed path that fails to load is reported as an error, while JSON of the wrong shape
    // earlier is only a warning.
    context.Error(error);
    return false;
  }
  asset = std::move(loaded);
  return true;
}

std::string WrongAssetType(const DataAsset& asset, std::string_view wanted) {
  // An asset made in memory has no path, so its name stands in.
  return fmt::format("asset '{}' is of type {}, not {}", asset.Path().empty() ? asset.Name() : asset.Path(),
                     asset.TypeName(), wanted);
}

// Sharing wins over the path: when the context collects shared values, even an asset that came
// from a file is written through it. Without sharing, an asset that has no path is written as
// null.
nlohmann::json WriteAsset(const std::shared_ptr<DataAsset>& asset, WriteContext& context) {
  if (!asset) return nullptr;
  if (context.shared) return context.Share(asset);
  if (!asset->Path().empty()) return asset->Path();
  return nullptr;
}

}  // namespace detail

using detail::Expected;

// ---------------------------------------------------------------------------------------------
// Scalars

bool FieldCodec<bool>::Read(const nlohmann::json& json, bool& value, ReadContext& context) {
  // Only a real boolean is taken; 0, 1 and "true" are refused.
  if (!json.is_boolean()) {
    context.Warn(Expected("true or false", json));
    return false;
  }
  value = json.get<bool>();
  return true;
}
nlohmann::json FieldCodec<bool>::Write(const bool& value, WriteContext&) { return value; }

bool FieldCodec<int32_t>::Read(const nlohmann::json& json, int32_t& value, ReadContext& context) {
  int64_t v = 0;
  if (!detail::ReadInteger(json, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(), v, context))
    return false;
  value = static_cast<int32_t>(v);
  return true;
}
nlohmann::json FieldCodec<int32_t>::Write(const int32_t& value, WriteContext&) { return value; }

bool FieldCodec<uint32_t>::Read(const nlohmann::json& json, uint32_t& value, ReadContext& context) {
  int64_t v = 0;
  // The whole uint32_t range fits in int64_t, so -1 and 4294967296 are both caught by the range
  // check before the cast could wrap them.
  if (!detail::ReadInteger(json, 0, std::numeric_limits<uint32_t>::max(), v, context)) return false;
  value = static_cast<uint32_t>(v);
  return true;
}
nlohmann::json FieldCodec<uint32_t>::Write(const uint32_t& value, WriteContext&) { return value; }

bool FieldCodec<int64_t>::Read(const nlohmann::json& json, int64_t& value, ReadContext& context) {
  return detail::ReadInteger(json, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max(), value,
                             context);
}
nlohmann::json FieldCodec<int64_t>::Write(const int64_t& value, WriteContext&) { return value; }

bool FieldCodec<float>::Read(const nlohmann::json& json, float& value, ReadContext& context) {
  double d = 0;
  if (!detail::ReadNumber(json, d, context, detail::FloatLimit)) return false;
  value = static_cast<float>(d);
  return true;
}
// JSON keeps the number as a double, which holds each float exactly, so writing a finite float and
// reading it back gives the same value.
nlohmann::json FieldCodec<float>::Write(const float& value, WriteContext&) { return value; }

bool FieldCodec<double>::Read(const nlohmann::json& json, double& value, ReadContext& context) {
  return detail::ReadNumber(json, value, context, std::numeric_limits<double>::max());
}
nlohmann::json FieldCodec<double>::Write(const double& value, WriteContext&) { return value; }

bool FieldCodec<std::string>::Read(const nlohmann::json& json, std::string& value, ReadContext& context) {
  if (!json.is_string()) {
    context.Warn(Expected("a string", json));
    return false;
  }
  value = json.get<std::string>();
  return true;
}
nlohmann::json FieldCodec<std::string>::Write(const std::string& value, WriteContext&) { return value; }

// ---------------------------------------------------------------------------------------------
// Vectors, rotations, colours

bool FieldCodec<glm::vec2>::Read(const nlohmann::json& json, glm::vec2& value, ReadContext& context) {
  return detail::ReadFloats(json, 2, &value.x, context, "[x, y]");
}
nlohmann::json FieldCodec<glm::vec2>::Write(const glm::vec2& value, WriteContext&) {
  return nlohmann::json::array({value.x, value.y});
}

bool FieldCodec<glm::vec3>::Read(const nlohmann::json& json, glm::vec3& value, ReadContext& context) {
  return detail::ReadFloats(json, 3, &value.x, context, "[x, y, z]");
}
nlohmann::json FieldCodec<glm::vec3>::Write(const glm::vec3& value, WriteContext&) {
  return nlohmann::json::array({value.x, value.y, value.z});
}

bool FieldCodec<glm::vec4>::Read(const nlohmann::json& json, glm::vec4& value, ReadContext& context) {
  return detail::ReadFloats(json, 4, &value.x, context, "[x, y, z, w]");
}
nlohmann::json FieldCodec<glm::vec4>::Write(const glm::vec4& value, WriteContext&) {
  return nlohmann::json::array({value.x, value.y, value.z, value.w});
}

// The element count decides the meaning: an array of three is Euler angles, an array of four or an
// object is a quaternion. An object therefore needs all of x, y, z and w; {"x", "y", "z"} is not
// read as angles.
bool FieldCodec<glm::quat>::Read(const nlohmann::json& json, glm::quat& value, ReadContext& context) {
  constexpr std::string_view what = "Euler degrees [x, y, z] or a quaternion [x, y, z, w]";
  if (json.is_array() && json.size() == 3) {
    glm::vec3 euler;
    if (!detail::ReadFloats(json, 3, &euler.x, context, what)) return false;
    value = Transform::EulerToQuat(euler);
    return true;
  }
  if ((json.is_array() && json.size() == 4) || json.is_object()) {
    float xyzw[4];
    if (!detail::ReadFloats(json, 4, xyzw, context, what)) return false;
    // The constructor takes w first, whereas the JSON order puts it last, hence the shuffled
    // indices.
    glm::quat q(xyzw[3], xyzw[0], xyzw[1], xyzw[2]);
    const float length = glm::length(q);
    // Written as a negated comparison so that a NaN length fails too. Very large components can
    // overflow the length to infinity, and dividing by that would give a zero rotation.
    if (!(length > 1e-6f) || !std::isfinite(length)) {
      context.Warn("a rotation quaternion cannot be zero");
      return false;
    }
    // Authored quaternions are often rounded; written ones are unit already and stay exact.
    if (std::abs(length - 1.0f) > 1e-5f) q = q / length;
    value = q;
    return true;
  }
  context.Warn(Expected(what, json));
  return false;
}
// Writes four elements, x first, so the result is read back as a quaternion and never as Euler
// angles.
nlohmann::json FieldCodec<glm::quat>::Write(const glm::quat& value, WriteContext&) {
  return nlohmann::json::array({value.x, value.y, value.z, value.w});
}

// Arrays give channels as plain floats, with no clamping to 0..1, while hex text gives them in
// steps of 1/255. Either form may omit alpha, which is then 1.
bool FieldCodec<Color>::Read(const nlohmann::json& json, Color& value, ReadContext& context) {
  constexpr std::string_view what = "a colour [r, g, b(, a)] or \"#RRGGBB(AA)\"";
  if (json.is_array() && (json.size() == 3 || json.size() == 4)) {
    float rgba[4] = {0, 0, 0, 1};
    if (!detail::ReadFloats(json, json.size(), rgba, context, what)) return false;
    value = Color(rgba[0], rgba[1], rgba[2], rgba[3]);
    return true;
  }
  if (json.is_string()) {
    const auto& text = json.get_ref<const std::string&>();
    // Seven characters are '#' and three pairs, nine are '#' and four pairs; any other length
    // drops to the shared warning at the end.
    if (text.size() == 7 || text.size() == 9) {
      if (text[0] == '#') {
        float rgba[4] = {0, 0, 0, 1};
        bool ok = true;
        const size_t channels = (text.size() - 1) / 2;
        for (size_t i = 0; i < channels; ++i) {
          // Channel i has its digits at 1 + 2i and 2 + 2i. In "#FF8000" channel 1 reads '8' and
          // '0', giving 128 / 255, about 0.502; three channels are present, so alpha keeps its 1.
          const int hi = detail::HexDigit(text[1 + 2 * i]);
          const int lo = detail::HexDigit(text[2 + 2 * i]);
          if (hi < 0 || lo < 0) ok = false;
          else rgba[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        if (ok) {
          value = Color(rgba[0], rgba[1], rgba[2], rgba[3]);
          return true;
        }
      }
    }
  }
  context.Warn(Expected(what, json));
  return false;
}
nlohmann::json FieldCodec<Color>::Write(const Color& value, WriteContext&) {
  return nlohmann::json::array({value.r, value.g, value.b, value.a});
}

// ---------------------------------------------------------------------------------------------
// Shared values: meshes and templates

bool FieldCodec<std::shared_ptr<Mesh>>::Read(const nlohmann::json& json, std::shared_ptr<Mesh>& value,
                                             ReadContext& context) {
  if (json.is_null()) {
    value = nullptr;
    return true;
  }
  // The "shared" key separates a link to a shared mesh from a mesh described in place, which may
  // be an object as well and is handled by MeshFromJson at the end.
  if (json.is_object() && json.contains("shared")) {
    auto mesh = std::dynamic_pointer_cast<Mesh>(context.Shared(json));
    if (!mesh) return false;
    value = std::move(mesh);
    return true;
  }
  if (json.is_string()) {
    const auto& path = json.get_ref<const std::string&>();
    if (!context.level) {
      context.Warn(fmt::format("mesh '{}' cannot load without a level folder", path));
      return false;
    }
    std::string error;
    auto mesh = context.level->LoadMesh(path, error);
    if (!mesh) {
      context.Error(error);
      return false;
    }
    value = std::move(mesh);
    return true;
  }
  // What is left, including JSON of an unusable kind, goes to the mesh parser; a null result fails
  // the read and keeps the old mesh.
  auto mesh = detail::MeshFromJson(json, context);
  if (!mesh) return false;
  value = std::move(mesh);
  return true;
}
// Unlike assets and templates, a mesh outside a sharing context is written out in full, so two
// fields holding the same mesh would each get their own copy of the data.
nlohmann::json FieldCodec<std::shared_ptr<Mesh>>::Write(const std::shared_ptr<Mesh>& value, WriteContext& context) {
  if (!value) return nullptr;
  if (context.shared) return context.Share(value);
  return detail::MeshToJson(*value);
}

bool FieldCodec<std::shared_ptr<ObjectTemplate>>::Read(const nlohmann::json& json,
                                                       std::shared_ptr<ObjectTemplate>& value, ReadContext& context) {
  if (json.is_null()) {
    value = nullptr;
    return true;
  }
  // A template has no in-place form here, so every object is treated as a link to a shared value,
  // without looking for the "shared" key first.
  if (json.is_object()) {
    auto shared = std::dynamic_pointer_cast<ObjectTemplate>(context.Shared(json));
    if (!shared) return false;
    value = std::move(shared);
    return true;
  }
  if (!json.is_string()) {
    context.Warn(Expected("the path of a template file", json));
    return false;
  }
  const auto& path = json.get_ref<const std::string&>();
  if (!context.level) {
    context.Warn(fmt::format("template '{}' cannot load without a level folder", path));
    return false;
  }
  std::string error;
  auto loaded = context.level->Templates().TryLoad(path, error);
  if (!loaded) {
    context.Error(error);
    return false;
  }
  value = std::move(loaded);
  return true;
}
nlohmann::json FieldCodec<std::shared_ptr<ObjectTemplate>>::Write(const std::shared_ptr<ObjectTemplate>& value,
                                                                  WriteContext& context) {
  if (!value) return nullptr;
  if (context.shared) return context.Share(value);
  // Only a Prefab is asked for a path. Other templates, and prefabs without a path, are written as
  // null when sharing is off, and null reads back as no template.
  if (auto* prefab = dynamic_cast<const Prefab*>(value.get()); prefab && !prefab->Path().empty()) return prefab->Path();
  return nullptr;
}

}  // namespace Engine
