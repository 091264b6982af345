#pragma once
// A scene with the services the game-flow components use bound in one container: level data
// built with Build() is injected before it awakes, as a scene context does. Game-time delays are
// the real time adapter; checkable events and the application token are the core's.
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/checkable_events/CheckableEventsProvider.h"
#include "core/data/Settings.h"
#include "core/utils/MainCancellationTokenProvider.h"
#include "core/utils/TimeAdapter.h"
#include "platform/core/Runtime.h"
#include "platform/di/DiContainer.h"
#include "platform/level/LevelLoader.h"
#include "support/SceneTest.h"

namespace Orvalis::Testing {

class FlowSceneTest : public Engine::Testing::SceneTest {
 public:
  Utils::TimeAdapter& time = Add<Utils::TimeAdapter>();
  std::shared_ptr<Data::Settings> settings = std::make_shared<Data::Settings>();
  std::shared_ptr<CheckableEvents::CheckableEventsProvider> events =
      std::make_shared<CheckableEvents::CheckableEventsProvider>();
  std::shared_ptr<Utils::MainCancellationTokenProvider> tokens =
      std::make_shared<Utils::MainCancellationTokenProvider>();
  Engine::DiContainer container{"Test"};
  Engine::LevelLoader level;

  FlowSceneTest() {
    container.Bind<Utils::ITimeAdapter>().FromInstance(static_cast<Utils::ITimeAdapter&>(time));
    container.Bind<Data::ISettings>().FromInstance(std::shared_ptr<Data::ISettings>(settings));
    container.Bind<CheckableEvents::ICheckableEventsProvider>().FromInstance(
        std::shared_ptr<CheckableEvents::ICheckableEventsProvider>(events));
    container.Bind<Utils::ICancellationTokenProvider>().FromInstance(
        std::shared_ptr<Utils::ICancellationTokenProvider>(tokens));
  }

  // Builds a scene document's objects, injects them, then lets them awake. Bind further services
  // before the first Build.
  void Build(std::string_view json) {
    if (!container.IsBuilt()) container.Build();
    Engine::Runtime::ConstructionScope scope(runtime);
    level.BuildSceneFromString(scene, json, "flow.json");
    for (Engine::GameObject* root : scene.GetRootGameObjects()) container.InjectGameObject(*root);
  }

  Engine::GameObject& Find(std::string_view name) {
    for (Engine::GameObject* root : scene.GetRootGameObjects())
      if (root->Name() == name) return *root;
    throw std::runtime_error("no object named " + std::string(name));
  }
  // The first T on the root object of that name.
  template <class T>
  T& At(std::string_view name) {
    T* component = Find(name).GetComponent<T>();
    if (!component) throw std::runtime_error("no such component on " + std::string(name));
    return *component;
  }
};

}  // namespace Orvalis::Testing
