#pragma once
// The context of a scene: when the scene has been built, its container is made, its installers run
// and every component of the scene is injected before any of them awakes. Only the first
// SceneContext of a scene counts. Its container is the child of `parentContext`'s (a context of
// the same file), else of the loaded context that answers to one of `parentContractNames` (a game
// scene loaded beside the main scene names the main scene's context so), else of the
// application's.
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/di/Context.h"

namespace Engine {

class SceneContext final : public Context {
 public:
  SceneContext* ParentContext() const { return parentContext.Get(); }
  void SetParentContext(SceneContext* context) { parentContext = context; }
  const std::vector<std::string>& ContractNames() const { return contractNames; }
  void SetContractNames(std::vector<std::string> names) { contractNames = std::move(names); }
  const std::vector<std::string>& ParentContractNames() const { return parentContractNames; }
  void SetParentContractNames(std::vector<std::string> names) { parentContractNames = std::move(names); }

  static void Reflect(TypeBuilder<SceneContext>& t);

 private:
  friend class InjectionSystem;

  // Authored field: a context of a scene loaded earlier; null means the application context.
  Ref<SceneContext> parentContext;
  // Authored: the names this context answers to, and the names of the contexts it may have as parent.
  std::vector<std::string> contractNames;
  std::vector<std::string> parentContractNames;
};

}  // namespace Engine
