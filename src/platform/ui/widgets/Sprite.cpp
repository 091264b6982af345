/*
 * Converts a sprite handle from and to JSON: a string becomes its name, null the empty handle, and
 * an empty handle is written as null.
 */
#include "platform/ui/widgets/Sprite.h"

#include <nlohmann/json.hpp>

#include "platform/reflection/FieldCodec.h"

namespace Engine {

bool FieldCodec<Sprite, void>::Read(const nlohmann::json& json, Sprite& value, ReadContext& context) {
  if (json.is_null()) {
    value = Sprite();
    return true;
  }
  if (!json.is_string()) {
    // On this path value is left as it was.
    context.Warn(detail::Expected("a sprite name or null", json));
    return false;
  }
  value = Sprite(json.get<std::string>());
  return true;
}

nlohmann::json FieldCodec<Sprite, void>::Write(const Sprite& value, WriteContext&) {
  if (value.IsEmpty()) return nullptr;
  return value.Name();
}

}  // namespace Engine
