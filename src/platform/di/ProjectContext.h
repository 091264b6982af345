#pragma once
// The application's context, on the object made from the level's "projectContext" template (or
// an empty object) in the DontDestroyOnLoad scene. That object is the first there, so it goes last
// when the run ends; it keeps the scene containers alive until their scenes have finished
// unloading, so every service outlives the components that were given it.
#include <memory>
#include <utility>
#include <vector>

#include "platform/di/Context.h"

namespace Engine {

class ProjectContext final : public Context {
 public:
  static void Reflect(TypeBuilder<ProjectContext>& t);

 private:
  friend class InjectionSystem;

  void Retain(int sceneHandle, std::shared_ptr<DiContainer> container);
  void Release(int sceneHandle);

  std::vector<std::pair<int, std::shared_ptr<DiContainer>>> sceneContainers;
};

}  // namespace Engine
