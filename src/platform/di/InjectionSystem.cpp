/*
 * Reacts to the runtime's scene events: a constructed scene gets a container and has its
 * components injected, and an unloaded one has its container released. Application and scene
 * contexts go through the same two steps, Install and then InjectObjects, so bindings are in place
 * before components ask for them. Each context receives its container before those steps start,
 * and a context that already has one is not set up again. Exceptions from installers, from Build
 * and from single components are caught where they occur and logged, so the remaining work goes
 * on.
 */
#include "platform/di/InjectionSystem.h"

#include <algorithm>

#include <exception>
#include <string_view>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectTemplate.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/di/DiContainer.h"
#include "platform/di/ProjectContext.h"
#include "platform/di/SceneContext.h"
#include "platform/level/LevelLoader.h"
#include "platform/level/templates/Prefab.h"
#include "platform/level/templates/TemplateCache.h"

namespace Engine {
namespace {

std::string Label(const Component& component) {
  // An empty TypeName falls back on typeid, which gives the dynamic type here, not Component.
  if (!component.TypeName().empty()) return std::string(component.TypeName());
  return ReadableTypeName(typeid(component));
}

// A failure gathered from several bindings comes as one line per binding.
void LogEachLine(std::string_view text) {
  // For "a\nb", end is 1: "a" is logged, two characters are dropped, and "b" is logged as the
  // rest. The break matters, as npos + 1 wraps to 0 and would log the last line forever.
  while (!text.empty()) {
    const size_t end = text.find('\n');
    Debug::LogError(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
}

}  // namespace

InjectionSystem::InjectionSystem(Runtime& runtime, std::shared_ptr<ObjectTemplate> projectContextTemplate)
    : runtime(runtime), projectContextTemplate(std::move(projectContextTemplate)) {
  subscriptions += runtime.SceneConstructed.Add([this](Scene& scene) {
    try {
      // Called here as well because InjectScene returns early for a scene without a SceneContext,
      // and the application context must exist even then.
      ApplicationContext();
      InjectScene(scene);
    } catch (const std::exception& e) {
      Debug::LogError(fmt::format("Injecting scene '{}' failed: {}", scene.Name(), e.what()));
    }
  });
  subscriptions += runtime.SceneUnloaded.Add([this](Scene& scene) {
    if (ProjectContext* context = application.Get()) context->Release(scene.Handle());
  });
}

InjectionSystem::~InjectionSystem() = default;

void InjectionSystem::SetProjectContextTemplate(std::shared_ptr<ObjectTemplate> value) {
  projectContextTemplate = std::move(value);
}

void InjectionSystem::SetLevel(const LevelLoader& value) { level = value.SharedContext(); }

void InjectionSystem::AddApplicationInstaller(std::shared_ptr<Installer> installer) {
  // Install dereferences every entry, so null is dropped here. The list is read only while the
  // application context is being made; an installer added later does not run.
  if (installer) applicationInstallers.push_back(std::move(installer));
}

DiContainer& InjectionSystem::ApplicationContainer() { return *ApplicationContext().container; }

ProjectContext& InjectionSystem::ApplicationContext() {
  // The reference reads null once the context's object is destroyed; the search below then runs
  // again.
  if (ProjectContext* existing = application.Get()) return *existing;
  Scene& survivors = runtime.DontDestroyOnLoadScene();
  // One per run: a system made after another one finds its context.
  for (GameObject* root : survivors.GetRootGameObjects()) {
    // A ProjectContext without a container was never set up by a system, so it is passed over.
    if (ProjectContext* found = root->GetComponent<ProjectContext>(); found && found->container) {
      application = found;
      return *found;
    }
  }

  if (!projectContextTemplate && level && !level->Manifest().ProjectContext().empty())
    projectContextTemplate = level->Templates().Load(level->Manifest().ProjectContext());

  // Open until the function returns, so building, installing and injecting all fall within one
  // construction.
  Runtime::ConstructionScope scope(runtime);
  GameObject* root = nullptr;
  if (projectContextTemplate) {
    try {
      root = &projectContextTemplate->Build(survivors, nullptr);
    } catch (const std::exception& e) {
      Debug::LogError(fmt::format("The application context template '{}' failed to build: {}; using an empty one",
                                  projectContextTemplate->TemplateName(), e.what()));
    }
  }
  // Reached without a root both when there is no template and when its build threw.
  if (!root) root = &GameObject::CreateInScene(survivors, "ProjectContext");
  root->transform().SetSiblingIndex(0);  // first in, last out when the run ends
  ProjectContext* context = root->GetComponent<ProjectContext>();
  if (!context) context = &root->AddComponent<ProjectContext>();
  context->container = std::make_shared<DiContainer>("ProjectContext", nullptr, &survivors);
  // Recorded before installing, so an installer or service that asks for the application context
  // gets this one instead of starting a second.
  application = context;
  Install(*context, *context->container, applicationInstallers);
  InjectObjects({root}, *context->container);
  return *context;
}

void InjectionSystem::InjectScene(Scene& scene) {
  // The application context lives in this scene and is injected by ApplicationContext itself.
  if (scene.IsDontDestroyOnLoad()) return;
  SceneContext* context = nullptr;
  size_t contexts = 0;
  for (GameObject* root : scene.GetRootGameObjects()) {
    for (SceneContext* found : root->GetComponentsInChildren<SceneContext>(true)) {
      if (!context) context = found;
      ++contexts;
    }
  }
  // An existing container means the scene was already injected. Testing it before the count keeps
  // a repeated call from warning again.
  if (!context || context->container) return;
  if (contexts > 1)
    Debug::LogWarning(fmt::format("Scene '{}' has {} SceneContexts; only the one on '{}' is used", scene.Name(),
                                  contexts, context->transform().Path()));

  ProjectContext& app = ApplicationContext();
  Runtime::ConstructionScope scope(runtime);
  auto container = std::make_shared<DiContainer>(scene.Name(), ParentFor(*context), &scene);
  context->container = container;
  // A second owner besides the context: the container outlives the scene's objects until
  // SceneUnloaded releases it.
  app.Retain(scene.Handle(), container);
  Install(*context, *container, {});
  // Listed after installing: installers may have added objects.
  InjectObjects(scene.GetRootGameObjects(), *container);
}

std::shared_ptr<DiContainer> InjectionSystem::ParentFor(SceneContext& context) {
  const std::shared_ptr<DiContainer>& fallback = ApplicationContext().container;
  const std::string where = fmt::format("SceneContext on '{}'", context.transform().Path());
  // A parent that was set but has since gone still counts as set: it leads to the warning and the
  // application's container, and the contract names are not tried.
  if (!context.parentContext.WasSet()) {
    if (context.parentContractNames.empty()) return fallback;
    return ParentByContractName(context, where);
  }
  SceneContext* parent = context.parentContext.Get();
  if (!parent)
    Debug::LogWarning(fmt::format("{}: 'parentContext' is missing; using the application context", where));
  else if (parent == &context)
    Debug::LogWarning(fmt::format("{}: 'parentContext' is the context itself; using the application context", where));
  else if (!parent->container)
    Debug::LogWarning(fmt::format("{}: 'parentContext' on '{}' has no container (its scene was not injected); using "
                                  "the application context",
                                  where, parent->transform().Path()));
  else
    return parent->container;
  return fallback;
}

std::shared_ptr<DiContainer> InjectionSystem::ParentByContractName(SceneContext& context, const std::string& where) {
  std::vector<SceneContext*> matches;
  for (Scene* scene : runtime.LoadedScenes()) {
    for (GameObject* root : scene->GetRootGameObjects()) {
      for (SceneContext* other : root->GetComponentsInChildren<SceneContext>(true)) {
        // Contexts without a container cannot be parents, so a scene has to be injected before
        // those that name it.
        if (other == &context || !other->container) continue;
        for (const std::string& wanted : context.parentContractNames)
          if (std::find(other->contractNames.begin(), other->contractNames.end(), wanted) != other->contractNames.end()) {
            matches.push_back(other);
            // One match per context: with "A" and "B" wanted, a context answering to both would
            // otherwise be listed twice and cause a false warning. Matches follow scene and
            // hierarchy order, not the order of the wanted names.
            break;
          }
      }
    }
  }
  // The outer quotes come from the messages: names A and B print as 'A', 'B'.
  const std::string names = fmt::format("{}", fmt::join(context.parentContractNames, "', '"));
  if (matches.empty()) {
    Debug::LogWarning(fmt::format("{}: no loaded context answers to '{}'; using the application context", where, names));
    return ApplicationContext().container;
  }
  if (matches.size() > 1)
    Debug::LogWarning(fmt::format("{}: {} loaded contexts answer to '{}'; using the one on '{}'", where, matches.size(),
                                  names, matches.front()->transform().Path()));
  return matches.front()->container;
}

void InjectionSystem::Install(Context& context, DiContainer& container,
                              const std::vector<std::shared_ptr<Installer>>& code) {
  for (MonoInstaller* installer : context.Installers()) {
    try {
      installer->InstallBindings(container);
    } catch (const std::exception& e) {
      Debug::LogError(fmt::format("Installer {} on '{}' failed in context '{}': {}", Label(*installer),
                                  installer->transform().Path(), container.Name(), e.what()));
    }
  }
  for (const auto& installer : code) {
    try {
      container.Install(*installer);
    } catch (const std::exception& e) {
      Debug::LogError(fmt::format("Installer {} failed in context '{}': {}", ReadableTypeName(typeid(*installer)),
                                  container.Name(), e.what()));
    }
  }
  try {
    // Last, because Build checks that every binding has a source and makes the NonLazy instances,
    // which may need bindings from any installer.
    container.Build();
  } catch (const std::exception& e) {
    LogEachLine(e.what());
  }
}

void InjectionSystem::InjectObjects(const std::vector<GameObject*>& roots, DiContainer& container) {
  // Collected before injecting, since an injection may create or destroy objects. A destroyed
  // component then reads as null and is skipped.
  std::vector<Ref<Component>> components;
  for (GameObject* root : roots)
    for (Component* component : root->GetComponentsInChildren<Component>(true))
      if (!dynamic_cast<Transform*>(component)) components.emplace_back(component);
  for (const auto& ref : components) {
    Component* component = ref.Get();
    if (!component) continue;
    try {
      container.Inject(*component);
    } catch (const std::exception& e) {
      Debug::LogError(fmt::format("Injecting {} on '{}': {}; it stays disabled and does not start", Label(*component),
                                  component->transform().Path(), e.what()));
    }
  }
}

}  // namespace Engine
