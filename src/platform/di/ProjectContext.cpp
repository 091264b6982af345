#include "platform/di/ProjectContext.h"

#include <algorithm>

#include "platform/di/DiContainer.h"
#include "platform/reflection/Reflection.h"

namespace Engine {

void ProjectContext::Reflect(TypeBuilder<ProjectContext>& t) { t.Base<Context>(); }
BRASK_REGISTER_COMPONENT(ProjectContext);

void ProjectContext::Retain(int sceneHandle, std::shared_ptr<DiContainer> container) {
  sceneContainers.emplace_back(sceneHandle, std::move(container));
}

void ProjectContext::Release(int sceneHandle) {
  // Moved out first: a service's destructor may reach back into this list.
  std::vector<std::shared_ptr<DiContainer>> released;
  for (auto& [handle, container] : sceneContainers)
    if (handle == sceneHandle) released.push_back(std::move(container));
  sceneContainers.erase(std::remove_if(sceneContainers.begin(), sceneContainers.end(),
                                       [](const auto& entry) { return !entry.second; }),
                        sceneContainers.end());
  // Newest first, as children go before their parents.
  while (!released.empty()) released.pop_back();
}

}  // namespace Engine
