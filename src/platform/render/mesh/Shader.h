#pragma once
// A shader as the headless model sees it: a handle named after the shader. An empty name is no
// shader. In level data a shader is its name, or null for none.
#include <string>
#include <utility>

#include <nlohmann/json_fwd.hpp>

namespace Engine {

class Shader {
 public:
  Shader() = default;
  explicit Shader(std::string name) : name(std::move(name)) {}

  const std::string& Name() const { return name; }
  // The text form developer tools compare and print: the name itself.
  const std::string& ToString() const { return name; }
  bool IsEmpty() const { return name.empty(); }
  explicit operator bool() const { return !name.empty(); }
  friend bool operator==(const Shader&, const Shader&) = default;

 private:
  std::string name;
};

class ReadContext;
class WriteContext;
template <class T, class Enable>
struct FieldCodec;

template <>
struct FieldCodec<Shader, void> {
  static bool Read(const nlohmann::json& json, Shader& value, ReadContext& context);
  static nlohmann::json Write(const Shader& value, WriteContext& context);
};

}  // namespace Engine
