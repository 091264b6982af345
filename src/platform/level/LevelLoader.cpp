/*
 * Opens a level folder and builds its scenes. Open reads the manifest, makes the LevelContext and,
 * when a runtime is current, gives it the scene list and a scene builder. A scene then goes from
 * file text to JSON to ObjectBuilder. The loader is a thin handle: its work rests on the shared
 * context.
 */
#include "platform/level/LevelLoader.h"

#include <fmt/format.h>

#include "platform/core/Runtime.h"
#include "platform/level/assets/AssetDatabase.h"
#include "platform/level/files/LevelDataError.h"
#include "platform/level/objects/ObjectBuilder.h"
#include "platform/level/templates/Prefab.h"
#include "platform/level/templates/TemplateCache.h"

namespace Engine {

// Does not read level.json: the context gets a default manifest, and nothing is installed in a
// runtime.
LevelLoader::LevelLoader(std::filesystem::path folder) : context(LevelContext::Create(std::move(folder))) {}

LevelLoader LevelLoader::Open(const std::filesystem::path& folder) {
  const std::string label = (folder / "level.json").generic_string();
  const nlohmann::json json = ParseLevelJson(ReadLevelFile(folder / "level.json", label, folder), label);
  if (!json.is_object())
    throw LevelDataError(fmt::format("{}: a level manifest is an object, not {}", label, detail::KindOf(json)));
  LevelLoader loader(LevelContext::Create(folder, LevelManifest::FromJson(json, label)));
  // The section readers take the context, so they run only once it exists. Install comes last, so
  // it is not reached when an earlier step throws.
  loader.Manifest().ApplyLayers();
  loader.Manifest().RunSectionReaders(loader.Context());
  if (Runtime::HasCurrent()) loader.Install(Runtime::Current());
  return loader;
}

void LevelLoader::Install(Runtime& runtime) const {
  runtime.SetBuildList(Manifest().Scenes());
  // The builder shares the level, so scenes keep loading after this handle is gone.
  runtime.SetSceneBuilder([level = context](Scene& scene, const SceneBuildEntry& entry) {
    LevelLoader(level).BuildScene(scene, entry.path);
  });
}

AssetDatabase& LevelLoader::Assets() const { return context->Assets(); }
TemplateCache& LevelLoader::Templates() const { return context->Templates(); }

// References are resolved after the whole document is built, so that one can point to an object
// further down. The scope is declared before the builder and therefore outlives it.
void LevelLoader::Build(LevelContext& level, Scene& scene, const nlohmann::json& document, std::string_view file) {
  Runtime::ConstructionScope scope(Runtime::Current());
  ObjectBuilder builder(&level, scene);
  builder.BuildScene(document, file);
  builder.ResolveReferences();
}

// The file is read and parsed in full before Build, so a missing or malformed one throws with the
// scene still untouched.
void LevelLoader::BuildScene(Scene& scene, std::string_view file) const {
  std::string error;
  const std::string key = LevelContext::NormalizePath(file, error);
  if (key.empty()) throw LevelDataError(fmt::format("scene file: {}", error));
  const nlohmann::json document = ParseLevelJson(ReadLevelFile(context->FileOf(key), key, context->RootOf(key)), key);
  Build(*context, scene, document, key);
}

// The label is passed on as it is, to the parser and the builder; it is not normalised or used
// here to find a file.
void LevelLoader::BuildSceneFromString(Scene& scene, std::string_view json, std::string_view fileLabel) const {
  const nlohmann::json document = ParseLevelJson(json, fileLabel);
  Build(*context, scene, document, fileLabel);
}

std::shared_ptr<Prefab> LevelLoader::TemplateFromString(std::string_view json, std::string_view label) const {
  return Prefab::FromString(json, label, context);
}

std::shared_ptr<DataAsset> LevelLoader::AssetFromString(std::string_view json, std::string_view label) const {
  return context->Assets().LoadFromString(json, label);
}

}  // namespace Engine
