#pragma once
// Providers of an interactable, and the one that picks, when it starts, one of several
// interactables at random as the right one: interacting with the chosen one runs the selected
// response interactable, interacting with any other the not-selected one (neither awaited).
#include <vector>

#include "interaction/IInteractableProvider.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace Engine {
template <class T>
class TypeBuilder;
}
namespace Orvalis::Utils {
class ICancellationTokenProvider;
}

namespace Orvalis::Game::Interaction {

class Interactable;

class InteractableProviderBase : public Engine::Component, public IInteractableProvider {
 public:
  static void Reflect(Engine::TypeBuilder<InteractableProviderBase>&) {}
  IInteractable* GetInteractableFromProvider() override { return GetInteractable(); }
  virtual IInteractable* GetInteractable() = 0;
};

class InteractResponseManager final : public InteractableProviderBase {
 public:
  static void Reflect(Engine::TypeBuilder<InteractResponseManager>& t);
  void Inject(Engine::Resolver& resolver) override;

  IInteractable* GetInteractable() override;
  Interactable* SelectedInteractable() const { return selectedInteractable.Get(); }

 protected:
  void Start() override;
  void OnDestroy() override { subscriptions.clear(); }

 private:
  void Run(const Engine::Ref<Interactable>& response);

  std::vector<Engine::Ref<Interactable>> interactables;
  Engine::Ref<Interactable> selectedInteractableResponse;
  Engine::Ref<Interactable> notSelectedInteractableResponse;
  Utils::ICancellationTokenProvider* ctProvider = nullptr;  // injected
  Engine::Ref<Interactable> selectedInteractable;
  std::vector<Engine::Subscription> subscriptions;
};

}  // namespace Orvalis::Game::Interaction
