#pragma once
// The object templates (prefab files) of a level, by level-relative path, each file read once.
// A glTF model file (.gltf, .glb) is a template too (see ModelTemplate.h).
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/level/templates/Prefab.h"

namespace Engine {

class LevelContext;

class TemplateCache {
 public:
  explicit TemplateCache(LevelContext& level) : level(level) {}

  // Null, with one error line, when the file is missing or malformed.
  std::shared_ptr<Prefab> Load(std::string_view path);
  // Null with `error` set (nothing logged).
  std::shared_ptr<Prefab> TryLoad(std::string_view path, std::string& error);
  size_t Count() const { return cache.size(); }
  void Clear() { cache.clear(); }

 private:
  LevelContext& level;
  std::unordered_map<std::string, std::shared_ptr<Prefab>> cache;
};

}  // namespace Engine
