#pragma once
// Follows the fills of the first reserve copy of its item (from the items service, left inactive) and
// colours addColorRenderer's own material with the liquid's colour at each fill.

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace Engine {
template <class T>
class TypeBuilder;
class MeshRenderer;
class Resolver;
}
namespace Orvalis::Game::Interaction {
class IFillable;
}
namespace Orvalis::Game::Scene::Spawn {
class IItemsFacade;
}
namespace Orvalis::Scriptables::Items {
class ItemDataAsset;
}

namespace Orvalis::Game::Interaction {

class AddColorToMaterialOnFillAsset final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<AddColorToMaterialOnFillAsset>& t);
  void Inject(Engine::Resolver& r) override;

 protected:
  void Start() override;

 private:
  Engine::Ref<Engine::MeshRenderer> addColorRenderer;  // authored
  std::shared_ptr<Scriptables::Items::ItemDataAsset> fillableAsset;  // authored
  IFillable* fillable = nullptr;  // own
  Scene::Spawn::IItemsFacade* itemsFacade = nullptr;  // injected
  Engine::Subscription onFill;
};

}  // namespace Orvalis::Game::Interaction
