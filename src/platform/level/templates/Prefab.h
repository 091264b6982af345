#pragma once
// An object template read from a level file: one object's JSON ({"name", ..., "components",
// "children"}, or itself an instance of another template). Each Build makes a fresh copy; ids in
// the file are local to that copy, and its template and asset paths load from its level.
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/core/ObjectTemplate.h"

namespace Engine {

class LevelContext;

class Prefab final : public ObjectTemplate {
 public:
  // `path` is level-relative (or a label for templates from strings).
  Prefab(std::string path, nlohmann::json data, std::weak_ptr<LevelContext> level);
  // Throws LevelDataError when the text is not a JSON object.
  static std::shared_ptr<Prefab> FromString(std::string_view json, std::string_view label,
                                            std::weak_ptr<LevelContext> level = {});

  // A data problem in the file is logged and skipped; a template that cannot build at all (it
  // instantiates itself, or names a missing template) still yields an empty object of its name.
  GameObject& Build(Scene& scene, Transform* parent) const override;
  // The root's "name", else the file's stem.
  const std::string& TemplateName() const override { return name; }
  const std::string& Path() const { return path; }
  const nlohmann::json& Data() const { return data; }
  std::shared_ptr<LevelContext> Level() const { return level.lock(); }

 private:
  std::string path;
  std::string name;
  nlohmann::json data;
  std::weak_ptr<LevelContext> level;
};

}  // namespace Engine
