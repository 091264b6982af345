#pragma once
// The data assets of a level, by level-relative path, each file read once. An asset file is
// {"type": "<registered asset type>", "name"?: "...", <fields>}; problems inside its fields are
// logged and skipped, while a file that is missing, malformed or of an unknown type loads nothing.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/level/assets/DataAsset.h"

namespace Engine {

class LevelContext;

class AssetDatabase {
 public:
  explicit AssetDatabase(LevelContext& level) : level(level) {}

  // Null, with one error line, when the asset cannot be loaded.
  std::shared_ptr<DataAsset> Load(std::string_view path);
  template <class T>
  std::shared_ptr<T> Load(std::string_view path);
  // Null with `error` set (nothing logged) when the asset cannot be loaded.
  std::shared_ptr<DataAsset> TryLoad(std::string_view path, std::string& error);
  // An asset from JSON text, not cached; throws LevelDataError when the text is unusable.
  std::shared_ptr<DataAsset> LoadFromString(std::string_view json, std::string_view label);
  // An already loaded asset, or null.
  std::shared_ptr<DataAsset> Find(std::string_view path) const;
  // Makes an asset read from another file (a model's materials) known by a normalised path of its
  // own, as if loaded from there; a path already known keeps its asset.
  void Add(const std::string& path, std::shared_ptr<DataAsset> asset);
  size_t Count() const { return cache.size(); }

 private:
  std::shared_ptr<DataAsset> Read(const nlohmann::json& json, const std::string& label, const std::string& path,
                                  std::string& error);

  LevelContext& level;
  std::unordered_map<std::string, std::shared_ptr<DataAsset>> cache;
  std::vector<std::string> loading;  // files being read, to refuse assets that contain themselves
};

}  // namespace Engine

#include "platform/core/Debug.h"
#include "platform/reflection/FieldCodec.h"

namespace Engine {

template <class T>
std::shared_ptr<T> AssetDatabase::Load(std::string_view path) {
  auto asset = Load(path);
  if (!asset) return nullptr;
  auto typed = std::dynamic_pointer_cast<T>(asset);
  if (!typed) Debug::LogError(detail::WrongAssetType(*asset, detail::TypeLabel(typeid(T))));
  return typed;
}

}  // namespace Engine
