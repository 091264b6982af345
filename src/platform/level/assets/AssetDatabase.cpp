/*
 * Turns asset JSON into typed objects and keeps one shared instance per normalised path. TryLoad
 * looks in the cache, refuses a file that is already being read, then parses it and hands it to
 * Read, which creates the object from its registered type, fills its fields and runs its load
 * hooks. A load started while Read is running sees the files in progress through the shared
 * loading stack. LoadFromString goes straight to Read and leaves the cache alone.
 */
#include "platform/level/assets/AssetDatabase.h"

#include <algorithm>
#include <filesystem>

#include <fmt/format.h>

#include "platform/level/LevelContext.h"
#include "platform/level/files/LevelDataError.h"
#include "platform/reflection/TypeRegistry.h"

namespace Engine {

std::shared_ptr<DataAsset> AssetDatabase::Load(std::string_view path) {
  std::string error;
  auto asset = TryLoad(path, error);
  if (!asset) Debug::LogError(error);
  return asset;
}

std::shared_ptr<DataAsset> AssetDatabase::Find(std::string_view path) const {
  std::string error;
  auto it = cache.find(LevelContext::NormalizePath(path, error));
  return it == cache.end() ? nullptr : it->second;
}

void AssetDatabase::Add(const std::string& path, std::shared_ptr<DataAsset> asset) {
  // The path is used as given, so it must already be in the form NormalizePath returns, or Find
  // will miss it. Returning here also leaves a refused asset's own path unchanged.
  if (!asset || cache.count(path)) return;
  asset->path = path;
  cache.emplace(path, std::move(asset));
}

std::shared_ptr<DataAsset> AssetDatabase::TryLoad(std::string_view path, std::string& error) {
  const std::string key = LevelContext::NormalizePath(path, error);
  if (key.empty()) {
    error = fmt::format("asset: {}", error);
    return nullptr;
  }
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  // If a.json names b.json and b.json names a.json, the second request for a.json stops here with
  // "a.json -> b.json -> a.json" instead of recursing without end.
  if (std::find(loading.begin(), loading.end(), key) != loading.end()) {
    std::string chain;
    for (const auto& file : loading) chain += file + " -> ";
    error = fmt::format("asset {} refers to itself ({}{})", key, chain, key);
    return nullptr;
  }
  nlohmann::json json;
  try {
    json = ParseLevelJson(ReadLevelFile(level.FileOf(key), key, level.RootOf(key)), key);
  } catch (const LevelDataError& e) {
    error = fmt::format("asset {}", e.what());
    return nullptr;
  }
  loading.push_back(key);
  auto asset = Read(json, key, key, error);
  loading.pop_back();
  // A failed read is not cached, so the next request tries the file again.
  if (asset) cache.emplace(key, asset);
  return asset;
}

std::shared_ptr<DataAsset> AssetDatabase::LoadFromString(std::string_view text, std::string_view label) {
  const std::string name(label);
  const nlohmann::json json = ParseLevelJson(text, name);
  std::string error;
  auto asset = Read(json, name, {}, error);
  if (!asset) throw LevelDataError(error);
  return asset;
}

std::shared_ptr<DataAsset> AssetDatabase::Read(const nlohmann::json& json, const std::string& label,
                                               const std::string& path, std::string& error) {
  if (!json.is_object()) {
    error = fmt::format("asset {}: an asset file is a JSON object, not {}", label, detail::KindOf(json));
    return nullptr;
  }
  const auto type = json.find("type");
  if (type == json.end() || !type->is_string()) {
    error = fmt::format("asset {}: \"type\" must name a registered asset type", label);
    return nullptr;
  }
  const TypeInfo* info = TypeRegistry::Instance().Find(type->get<std::string>());
  if (!info || info->kind != TypeKind::Asset) {
    error = fmt::format("asset {}: unknown asset type '{}'", label, type->get<std::string>());
    return nullptr;
  }
  std::shared_ptr<DataAsset> asset = info->createAsset();
  asset->path = path;
  // The default name, set before the fields are read: "enemies/Orc.json" gives "Orc".
  asset->name = std::filesystem::path(label).stem().string();

  ReadContext context;
  context.file = label;
  context.level = &level;
  context.owner = asset.get();
  std::vector<std::string_view> reserved{"type"};
  if (auto name = json.find("name"); name != json.end()) {
    if (name->is_string()) asset->name = name->get<std::string>();
    else context.Warn(fmt::format("'name': {}", detail::Expected("a string", *name)));
    // A type with a "name" field of its own keeps the key unreserved, so the value can reach that
    // field as well as the asset's name.
    if (!info->FindField("name")) reserved.push_back("name");
  }
  context.object = asset->name;
  detail::ReadFields(info->fields, info->FieldsOf(*asset), json, context, reserved);
  // A hook that throws is reported and the asset is still returned with its fields filled; if
  // OnLoaded throws, OnLoadedFrom does not run.
  try {
    asset->OnLoaded();
    asset->OnLoadedFrom(level);
  } catch (const std::exception& e) {
    context.Error(fmt::format("OnLoaded failed: {}", e.what()));
  }
  return asset;
}

}  // namespace Engine
