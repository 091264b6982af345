#pragma once
// The scene fixture over a level folder of its own: tests write template and asset files into
// it, build the scene from JSON text and find objects by path ("Root/Child").
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/level/LevelLoader.h"
#include "support/SceneTest.h"
#include "support/TempFolder.h"

namespace Engine::Testing {

class LevelSceneTest : public SceneTest {
 public:
  TempFolder folder;
  LevelLoader level{folder.Path()};

  void Write(std::string_view relative, std::string_view text) const {
    const std::filesystem::path file = folder / std::string(relative);
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
  }

  void Build(std::string_view sceneJson) { level.BuildSceneFromString(scene, sceneJson, "scene.json"); }

  GameObject& At(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    for (GameObject* root : scene.GetRootGameObjects()) {
      if (root->Name() != rootName) continue;
      if (slash == std::string_view::npos) return *root;
      if (Transform* found = root->transform().Find(path.substr(slash + 1))) return found->gameObject();
    }
    throw std::runtime_error("no object at " + std::string(path));
  }
};

}  // namespace Engine::Testing
