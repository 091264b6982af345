#pragma once
// Bindings written in code, grouped for reuse: DiContainer::Install runs one, and the application
// can add some to its context (InjectionSystem::AddApplicationInstaller).
namespace Engine {

class DiContainer;

class Installer {
 public:
  virtual ~Installer() = default;
  virtual void InstallBindings(DiContainer& container) = 0;
};

}  // namespace Engine
