#pragma once
// Wires dependency injection into the engine. When a scene has been built (inside its
// construction, before anything of it awakes) its first SceneContext builds its container and
// every component of the scene, inactive ones included, is injected in hierarchy order. A scene
// without a SceneContext is not injected.
//
// The application context is made when the first scene loads (or when first asked for): a copy
// of the "projectContext" template, or an empty object, in the DontDestroyOnLoad scene, whose
// ProjectContext holds the application container, parent of every scene container.
//
// Injection failures never stop a load: each one is written to the developer log, naming the
// component or installer, and the rest goes on. A component whose injection fails stays disabled
// and never awakes or starts; whoever resolves it as a service fails in turn, naming it. Create the system with the runtime before the
// first scene loads; it may be destroyed before or after the runtime.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace Engine {

class Context;
class DiContainer;
class GameObject;
class Installer;
class LevelContext;
class LevelLoader;
class ObjectTemplate;
class ProjectContext;
class Runtime;
class Scene;
class SceneContext;

class InjectionSystem {
 public:
  explicit InjectionSystem(Runtime& runtime, std::shared_ptr<ObjectTemplate> projectContextTemplate = nullptr);
  ~InjectionSystem();
  InjectionSystem(const InjectionSystem&) = delete;
  InjectionSystem& operator=(const InjectionSystem&) = delete;

  // Used when the application context is made; later changes do not remake it.
  void SetProjectContextTemplate(std::shared_ptr<ObjectTemplate> projectContextTemplate);
  // The level whose manifest names the "projectContext" template, read when the application
  // context is made unless a template was set. A template that fails to load leaves it empty.
  void SetLevel(const LevelLoader& level);
  // Code installers of the application context, run after its MonoInstallers.
  void AddApplicationInstaller(std::shared_ptr<Installer> installer);

  // The application context, made now if it does not exist yet.
  ProjectContext& ApplicationContext();
  DiContainer& ApplicationContainer();
  bool HasApplicationContext() const { return application.Get() != nullptr; }

  // Builds the scene's context and injects the scene; loads do it by themselves. Does nothing for
  // a scene without a SceneContext or one already injected.
  void InjectScene(Scene& scene);

 private:
  std::shared_ptr<DiContainer> ParentFor(SceneContext& context);
  std::shared_ptr<DiContainer> ParentByContractName(SceneContext& context, const std::string& where);
  void Install(Context& context, DiContainer& container, const std::vector<std::shared_ptr<Installer>>& code);
  void InjectObjects(const std::vector<GameObject*>& roots, DiContainer& container);

  Runtime& runtime;
  std::shared_ptr<ObjectTemplate> projectContextTemplate;
  std::shared_ptr<LevelContext> level;
  std::vector<std::shared_ptr<Installer>> applicationInstallers;
  Ref<ProjectContext> application;
  Subscriptions subscriptions;
};

}  // namespace Engine
