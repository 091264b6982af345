#pragma once
// The scene fixture: a fresh runtime with an empty scene, the developer log captured, frames
// stepped at the fixed delta, scenes loaded from JSON text or a level folder and injected.
// Members are declared so the log outlives the runtime and catches what objects write while
// they are torn down.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/di/DiContainer.h"
#include "platform/di/InjectionSystem.h"
#include "platform/di/SceneContext.h"
#include "platform/level/LevelLoader.h"

namespace Engine::Testing {

class SceneTest : public ::testing::Test {
 public:
  LogCapture log;
  Runtime runtime;
  Scene& scene = runtime.CreateScene("Test");
  InjectionSystem injection{runtime};
  // Services for scenes without a scene context: bind test doubles here before loading.
  DiContainer services{"Test"};
  LevelLoader loader;

  // Builds a new scene from a scene document, injects it (through its scene context, or with
  // `services` when it has none), then lets it awake.
  Scene& LoadSceneJson(std::string_view json, const std::string& name = "Loaded") {
    Runtime::ConstructionScope scope(runtime);
    Scene& loaded = runtime.CreateScene(name);
    loader.BuildSceneFromString(loaded, json, name + ".json");
    InjectLoaded(loaded);
    return loaded;
  }
  // Opens a level folder and loads its first scene, as brask play does.
  void LoadLevel(const std::filesystem::path& folder) {
    loader = LevelLoader::Open(folder);
    injection.SetLevel(loader);
    runtime.LoadScene(0);
    runtime.Step();
  }

  // A new active object carrying one T, named after the object count.
  template <class T, class... A>
  T& Add(A&&... args) {
    GameObject& go = GameObject::CreateInScene(scene, "Object" + std::to_string(++created));
    return go.AddComponent<T>(std::forward<A>(args)...);
  }
  GameObject& Create(std::string name, Transform* parent = nullptr) {
    if (parent) return GameObject::Create(std::move(name), parent);
    return GameObject::CreateInScene(scene, std::move(name));
  }

  void TearDown() override { runtime.Shutdown(); }

  void Step(int frames = 1) { runtime.RunFrames(frames); }
  // Steps until the predicate holds, at most maxFrames; answers whether it held.
  bool StepUntil(const std::function<bool()>& predicate, int maxFrames = 600) {
    for (int i = 0; i < maxFrames; ++i) {
      if (predicate()) return true;
      runtime.Step();
    }
    return predicate();
  }
  // Seconds of game time at the fixed frame delta.
  void StepSeconds(double seconds) {
    const int frames = static_cast<int>(seconds / runtime.Options().frameDelta + 0.5);
    Step(frames);
  }

 private:
  void InjectLoaded(Scene& loaded) {
    bool hasContext = false;
    for (GameObject* root : loaded.GetRootGameObjects())
      if (root->GetComponentInChildren<SceneContext>(true)) hasContext = true;
    if (hasContext) {
      injection.InjectScene(loaded);
      return;
    }
    if (!services.IsBuilt()) services.Build();
    for (GameObject* root : loaded.GetRootGameObjects()) services.InjectGameObject(*root);
  }

  int created = 0;
};

}  // namespace Engine::Testing
