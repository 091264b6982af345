#pragma once
// A sprite as the headless model sees it: a handle named after its image. Two handles are the
// same sprite when their names are equal; an empty name is no sprite. In level data a sprite is
// its name, or null for none.
#include <string>
#include <utility>

#include <nlohmann/json_fwd.hpp>

#include "platform/reflection/NameKind.h"

namespace Engine {

class Sprite {
 public:
  Sprite() = default;
  explicit Sprite(std::string name) : name(std::move(name)) {}

  const std::string& Name() const { return name; }
  bool IsEmpty() const { return name.empty(); }
  explicit operator bool() const { return !name.empty(); }
  friend bool operator==(const Sprite&, const Sprite&) = default;

 private:
  std::string name;
};

class ReadContext;
class WriteContext;
template <class T, class Enable>
struct FieldCodec;

// Every sprite field names a picture of the level's sprites folder.
template <>
struct FieldNames<Sprite> {
  static constexpr NameKind kind = NameKind::Sprite;
};

template <>
struct FieldCodec<Sprite, void> {
  static bool Read(const nlohmann::json& json, Sprite& value, ReadContext& context);
  static nlohmann::json Write(const Sprite& value, WriteContext& context);
};

}  // namespace Engine
