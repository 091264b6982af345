#pragma once
// Reading a level folder's files without playing it: what each JSON file holds, the data files in
// a fixed order, and building objects into a scratch scene where nothing wakes.
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"

namespace brask::app {

enum class FileKind { Scene, Template, Asset, Other };

// What a JSON file of the level holds, by its shape: a data asset names its type, a scene lists
// its objects, a template is one object; anything else (meshes, settings) is read by whoever
// names it.
FileKind KindOf(const nlohmann::json& json);

// The level's JSON files other than its manifest and its localization tables, level-relative and
// sorted, so every run reports in the same order.
std::vector<std::string> DataFiles(const std::filesystem::path& folder);

// Builds into a scratch scene without waking anything, hands the built scene to `look`, then
// removes what it built.
template <class Build, class Look>
void BuildAndDiscard(Engine::Runtime& runtime, const std::string& sceneName, Build build, Look look) {
  Engine::Runtime::ConstructionScope scope(runtime);
  Engine::Scene& scene = runtime.CreateScene(sceneName);
  build(scene);
  look(scene);
  for (Engine::GameObject* root : scene.GetRootGameObjects()) runtime.DestroyImmediate(*root);
}

template <class Build>
void BuildAndDiscard(Engine::Runtime& runtime, const std::string& sceneName, Build build) {
  BuildAndDiscard(runtime, sceneName, build, [](Engine::Scene&) {});
}

}  // namespace brask::app
