#pragma once
// Where the radars look for an item: at the item itself, or, while a test fails, at another point
// (an authored transform, another item's first copy, an interactable, or a transform while a
// checkable event is not achieved).
#include <memory>
#include <string>

#include "hints/solve/ICheatElement.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Engine {
class Transform;
template <class T>
class TypeBuilder;
}  // namespace Engine
namespace Orvalis::CheckableEvents {
class ICheckableEventsProvider;
}
namespace Orvalis::Game::Interaction {
class InteractableProviderBase;
}
namespace Orvalis::Game::Scene::Spawn {
class IItemsFacade;
}
namespace Orvalis::Scriptables::Items {
class ItemDataAsset;
}

namespace Orvalis::Data::Progression::Cheat {

// The position of the item's root transform; a null item is an error.
class CheatItemPositionProvider : public Engine::Component, public ICheatItemPositionProvider {
 public:
  glm::vec3 GetItemPosition(Game::Interaction::IGrabbable* item) override;
  static void Reflect(Engine::TypeBuilder<CheatItemPositionProvider>& t);

 protected:
  static bool ItemActive(Game::Interaction::IGrabbable& item);
};

class CheatItemPositionAltTransformProvider final : public CheatItemPositionProvider {
 public:
  glm::vec3 GetItemPosition(Game::Interaction::IGrabbable* item) override;
  static void Reflect(Engine::TypeBuilder<CheatItemPositionAltTransformProvider>& t);

 private:
  Engine::Ref<Engine::Transform> elementTransformIfNotActive;  // authored
};

// Away from the scene, the first copy of another item (not placed by the asking).
class CheatItemPositionAltAssetProvider final : public CheatItemPositionProvider {
 public:
  glm::vec3 GetItemPosition(Game::Interaction::IGrabbable* item) override;
  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<CheatItemPositionAltAssetProvider>& t);

 private:
  std::shared_ptr<Scriptables::Items::ItemDataAsset> altItemDataAsset;  // authored
  Game::Scene::Spawn::IItemsFacade* itemsFacade = nullptr;              // injected
};

class CheatItemPositionAltTransformProviderFromInteractableProvider final : public CheatItemPositionProvider {
 public:
  glm::vec3 GetItemPosition(Game::Interaction::IGrabbable* item) override;
  static void Reflect(Engine::TypeBuilder<CheatItemPositionAltTransformProviderFromInteractableProvider>& t);

 private:
  Engine::Ref<Game::Interaction::InteractableProviderBase> interactableProvider;  // authored
};

// Tests only the event, never whether the item is in the scene.
class CheatItemPositionAltTransformIfCheckableEventProvider final : public CheatItemPositionProvider {
 public:
  glm::vec3 GetItemPosition(Game::Interaction::IGrabbable* item) override;
  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<CheatItemPositionAltTransformIfCheckableEventProvider>& t);

 private:
  Engine::Ref<Engine::Transform> elementTransformIfEventNotAchieved;  // authored
  std::string checkableEventName;                                     // authored
  CheckableEvents::ICheckableEventsProvider* checkableEventsProvider = nullptr;  // injected
};

}  // namespace Orvalis::Data::Progression::Cheat
