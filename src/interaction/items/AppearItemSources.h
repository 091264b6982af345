#pragma once
// The two appear-item sources: a fixed scene object, or the scene copy of a catalogued item that
// the items service gives (activated when the item is already in the scene, else as set), which
// is announced on every GetItem.
#include <memory>

#include "interaction/items/IAppearItemSource.h"
#include "platform/core/Ref.h"

namespace Engine {
template <class T>
class TypeBuilder;
class DataAsset;
}  // namespace Engine
namespace Orvalis::Game::Scene::Spawn {
class IItemsFacade;
}
namespace Orvalis::Utils {
class ICancellationTokenProvider;
}

namespace Orvalis::Game::Interaction {

class AppearItemSceneSource final : public AppearItemSource {
 public:
  static void Reflect(Engine::TypeBuilder<AppearItemSceneSource>& t);
  Engine::GameObject* GetItem() override { return appearItem.Get(); }

 private:
  Engine::Ref<Engine::GameObject> appearItem;  // authored
};

class AppearItemAssetSource final : public AppearItemSource {
 public:
  static void Reflect(Engine::TypeBuilder<AppearItemAssetSource>& t);
  void Inject(Engine::Resolver& resolver) override;
  // Null (with a warning) without an item asset or a scene copy of it.
  Engine::GameObject* GetItem() override;
  void SetGrabbableItem(std::shared_ptr<Engine::DataAsset> item) { appearItemAsset = std::move(item); }

 private:
  // Authored fields.
  std::shared_ptr<Engine::DataAsset> appearItemAsset;
  bool alreadyInScene = false;
  bool getItemActivated = false;
  bool includeActiveInstancesOfItem = true;

  Scene::Spawn::IItemsFacade* itemsFacade = nullptr;          // injected
  Utils::ICancellationTokenProvider* ctProvider = nullptr;    // injected
};

}  // namespace Orvalis::Game::Interaction
