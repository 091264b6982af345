#pragma once
// Shared pieces of the dependency-injection tests: a journal of what happened in which order,
// services that write to it when made, a probe component and a template built in code.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/ObjectTemplate.h"
#include "platform/di/DiContainer.h"
#include "platform/di/MonoInstaller.h"
#include "platform/di/Resolver.h"

namespace Engine::Testing::Di {

inline std::vector<std::string> journal;
inline void Note(std::string line) { journal.push_back(std::move(line)); }
inline std::vector<std::string> TakeJournal() { return std::exchange(journal, {}); }

struct IClock {
  virtual ~IClock() = default;
  virtual std::string Source() const = 0;
};
struct AppClock : IClock {
  AppClock() { Note("AppClock made"); }
  std::string Source() const override { return "app"; }
};
struct SceneClock : IClock {
  SceneClock() { Note("SceneClock made"); }
  std::string Source() const override { return "scene"; }
};

struct IEager {
  virtual ~IEager() = default;
};
struct Eager : IEager {
  Eager() { Note("Eager made"); }
};

// A lazy service that counts its uses, so a component's OnDestroy can prove it still exists.
struct ICounter {
  virtual ~ICounter() = default;
  virtual int Next() = 0;
};
struct Counter : ICounter {
  Counter() { Note("Counter made"); }
  ~Counter() override { Note("Counter gone"); }
  int Next() override { return ++count; }
  int count = 0;
};

// Writes "<object>.<call>" for Inject, Awake and OnDestroy and runs the optional hooks inside.
class Probe : public Component {
 public:
  std::function<void(Resolver&)> onInject;
  std::function<void()> onDestroy;
  int injections = 0;

  void Inject(Resolver& resolver) override {
    ++injections;
    Note(Name() + ".Inject");
    if (onInject) onInject(resolver);
  }

 protected:
  void Awake() override { Note(Name() + ".Awake"); }
  void OnDestroy() override {
    if (onDestroy) onDestroy();
  }
};

// Binds whatever its function binds, and says when it installs and when it is injected.
class CodeInstaller : public MonoInstaller {
 public:
  explicit CodeInstaller(std::function<void(DiContainer&)> install = {}) : install(std::move(install)) {}
  void InstallBindings(DiContainer& container) override {
    Note(Name() + ".InstallBindings");
    if (install) install(container);
  }
  void Inject(Resolver&) override { Note(Name() + ".Inject(installer)"); }

 private:
  std::function<void(DiContainer&)> install;
};

struct IAudio {
  virtual ~IAudio() = default;
};
class Speaker : public Probe, public IAudio {};

// An object template written in code: a root named after the template, filled by a function.
class CodeTemplate final : public ObjectTemplate {
 public:
  CodeTemplate(std::string name, std::function<void(GameObject&)> fill) : name(std::move(name)), fill(std::move(fill)) {}
  GameObject& Build(Scene& scene, Transform* parent) const override {
    GameObject& root = parent ? GameObject::Create(name, parent) : GameObject::CreateInScene(scene, name);
    if (fill) fill(root);
    return root;
  }
  const std::string& TemplateName() const override { return name; }

 private:
  std::string name;
  std::function<void(GameObject&)> fill;
};

inline std::shared_ptr<CodeTemplate> MakeTemplate(std::string name, std::function<void(GameObject&)> fill) {
  return std::make_shared<CodeTemplate>(std::move(name), std::move(fill));
}

}  // namespace Engine::Testing::Di
