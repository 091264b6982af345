#pragma once
// Combines the carried item with the selected one by the first recipe of craftings that names the
// pair, in either order. It takes a free scene copy of the result from the items facade and
// consumes each ingredient that is not that copy. Every check (a recipe with a result, a copy in
// the level, a consumable part on each ingredient to consume) is made before anything is
// consumed, so a failed craft throws and leaves both items as they were.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "player/hands/IItemsCrafter.h"

namespace Engine {
class DataAsset;
template <class T>
class TypeBuilder;
}  // namespace Engine
namespace Orvalis::Game::Scene::Spawn {
class IItemsFacade;
}

namespace Orvalis::Game::Player {

class ItemsCrafter final : public Engine::Component, public IItemsCrafter {
 public:
  // A recipe: two item assets and the item they make; only the assets' names are compared.
  struct CraftResult {
    std::shared_ptr<Engine::DataAsset> grabbable1;
    std::shared_ptr<Engine::DataAsset> grabbable2;
    std::shared_ptr<Engine::DataAsset> grabbableResult;

    static void Reflect(Engine::TypeBuilder<CraftResult>& t);
  };

  Interaction::IGrabbable* OnCraft(Interaction::IGrabbable* grabbed, Interaction::IGrabbable* selected) override;

  void SetCraftings(std::vector<CraftResult> value) { craftings = std::move(value); }
  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<ItemsCrafter>& t);

 private:
  std::vector<CraftResult> craftings;
  Scene::Spawn::IItemsFacade* itemsController = nullptr;  // injected
};

}  // namespace Orvalis::Game::Player
