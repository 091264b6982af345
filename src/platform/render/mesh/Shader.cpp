/*
 * Converts shaders between their handle and level data, where a string is the name and null is no
 * shader.
 */
#include "platform/render/mesh/Shader.h"

#include <nlohmann/json.hpp>

#include "platform/reflection/FieldCodec.h"

namespace Engine {

bool FieldCodec<Shader, void>::Read(const nlohmann::json& json, Shader& value, ReadContext& context) {
  if (json.is_null()) {
    value = Shader();
    return true;
  }
  if (!json.is_string()) {
    context.Warn(detail::Expected("a shader name or null", json));
    // `value` is left untouched on a wrong type.
    return false;
  }
  value = Shader(json.get<std::string>());
  return true;
}

nlohmann::json FieldCodec<Shader, void>::Write(const Shader& value, WriteContext&) {
  // An empty name is written as null, which reads back as an equal empty shader.
  if (value.IsEmpty()) return nullptr;
  return value.Name();
}

}  // namespace Engine
