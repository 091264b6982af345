#pragma once
// The context of a scene: when the scene has been built, its container is made (child of
// `parentContext`'s container, else of the application's), its installers run and every
// component of the scene is injected before any of them awakes. Only the first SceneContext of a
// scene counts.
#include "platform/core/Ref.h"
#include "platform/di/Context.h"

namespace Engine {

class SceneContext final : public Context {
 public:
  SceneContext* ParentContext() const { return parentContext.Get(); }
  void SetParentContext(SceneContext* context) { parentContext = context; }

  static void Reflect(TypeBuilder<SceneContext>& t);

 private:
  friend class InjectionSystem;

  // Authored field: a context of a scene loaded earlier; null means the application context.
  Ref<SceneContext> parentContext;
};

}  // namespace Engine
