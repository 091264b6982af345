#pragma once
// Base of the components that own a container: its installers are the ones listed in
// `installers`, or with that list empty the MonoInstaller components on the context's own object,
// in component order. The container exists once the InjectionSystem has built the context.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/di/MonoInstaller.h"

namespace Engine {

class DiContainer;
template <class T>
class TypeBuilder;

class Context : public Component {
 public:
  DiContainer* Container() const { return container.get(); }
  const std::shared_ptr<DiContainer>& SharedContainer() const { return container; }

  // The installers that run, in order. Entries of the list whose target is missing are written
  // to the developer log and skipped.
  std::vector<MonoInstaller*> Installers() const;
  void AddInstaller(MonoInstaller& installer) { installers.emplace_back(&installer); }

  static void Reflect(TypeBuilder<Context>& t);

 protected:
  // Authored field.
  std::vector<Ref<MonoInstaller>> installers;

 private:
  friend class InjectionSystem;
  std::shared_ptr<DiContainer> container;
};

}  // namespace Engine
