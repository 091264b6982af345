#pragma once
// Opens a level folder (levels/<name>/) and builds its scenes. Open reads level.json, names the
// layers, runs the manifest section readers and gives the current runtime the build list and a
// scene builder, so Runtime::LoadScene builds scene files from the folder. The loader is a
// handle: copies share one level, which lives as long as any copy or the runtime's builder.
#include <filesystem>
#include <memory>
#include <string_view>

#include "platform/level/assets/AssetDatabase.h"
#include "platform/level/LevelContext.h"
#include "platform/level/templates/Prefab.h"
#include "platform/level/templates/TemplateCache.h"

namespace Engine {

class Runtime;
class Scene;

class LevelLoader {
 public:
  // A level over `folder` without a manifest: scenes, templates and assets from strings or from
  // files in it (tests, tools). Nothing is installed anywhere.
  explicit LevelLoader(std::filesystem::path folder = ".");
  // Throws LevelDataError when level.json is missing or malformed.
  static LevelLoader Open(const std::filesystem::path& folder);

  // The build list and the scene builder, on `runtime` (Open does it for the current one).
  void Install(Runtime& runtime) const;

  LevelContext& Context() const { return *context; }
  const std::shared_ptr<LevelContext>& SharedContext() const { return context; }
  const std::filesystem::path& Folder() const { return context->Folder(); }
  const LevelManifest& Manifest() const { return context->Manifest(); }
  AssetDatabase& Assets() const;
  TemplateCache& Templates() const;

  // Fills `scene` from a level-relative scene file. A missing or malformed file, or one that is
  // not a scene document, throws LevelDataError; bad items inside are logged and skipped.
  void BuildScene(Scene& scene, std::string_view file) const;
  void BuildSceneFromString(Scene& scene, std::string_view json, std::string_view fileLabel) const;
  // A template read from JSON text, loading its nested templates and assets from this level.
  std::shared_ptr<Prefab> TemplateFromString(std::string_view json, std::string_view label) const;
  std::shared_ptr<DataAsset> AssetFromString(std::string_view json, std::string_view label) const;

 private:
  explicit LevelLoader(std::shared_ptr<LevelContext> context) : context(std::move(context)) {}
  static void Build(LevelContext& level, Scene& scene, const nlohmann::json& document, std::string_view file);

  std::shared_ptr<LevelContext> context;
};

}  // namespace Engine
