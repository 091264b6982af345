/*
 * Resolves a template path to a shared Prefab, reading the file on the first successful load and
 * answering from the map afterwards. TryLoad does the work and reports through its error string;
 * Load adds the logging.
 */
#include "platform/level/templates/TemplateCache.h"

#include <fmt/format.h>

#include "platform/core/Debug.h"
#include "platform/level/LevelContext.h"
#include "platform/level/files/LevelDataError.h"
#include "platform/level/models/ModelTemplate.h"
#include "platform/level/templates/Prefab.h"
#include "platform/reflection/FieldCodec.h"

namespace Engine {

std::shared_ptr<Prefab> TemplateCache::Load(std::string_view path) {
  std::string error;
  auto prefab = TryLoad(path, error);
  if (!prefab) Debug::LogError(error);
  return prefab;
}

std::shared_ptr<Prefab> TemplateCache::TryLoad(std::string_view path, std::string& error) {
  // The normalized path is the cache key, so spellings that normalize alike share one template.
  const std::string key = LevelContext::NormalizePath(path, error);
  if (key.empty()) {
    error = fmt::format("template: {}", error);
    return nullptr;
  }
  // Just successes are stored, so a path that failed is tried again at the next call.
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  if (IsModelFile(key)) {
    auto model = LoadModelTemplate(level, key, error);
    if (model) cache.emplace(key, model);
    return model;
  }
  nlohmann::json json;
  try {
    json = ParseLevelJson(ReadLevelFile(level.FileOf(key), key, level.RootOf(key)), key);
  } catch (const LevelDataError& e) {
    error = fmt::format("template {}", e.what());
    return nullptr;
  }
  if (!json.is_object()) {
    error = fmt::format("template {}: a template file is one object, not {}", key, detail::KindOf(json));
    return nullptr;
  }
  // The prefab gets a weak pointer to the level, since a shared one would form a cycle with a
  // cache the level owns.
  auto prefab = std::make_shared<Prefab>(key, std::move(json), level.weak_from_this());
  ObjectAccess::SetSelf(*prefab, prefab);
  cache.emplace(key, prefab);
  return prefab;
}

}  // namespace Engine
