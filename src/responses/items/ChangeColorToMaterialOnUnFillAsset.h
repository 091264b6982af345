#pragma once
// Takes a copy of its item out of the reserve (activated) and, each time that copy is emptied, gives
// changeColorRenderer's own material the liquid's starting colour.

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

class ChangeColorToMaterialOnUnFillAsset final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<ChangeColorToMaterialOnUnFillAsset>& t);
  void Inject(Engine::Resolver& r) override;

 protected:
  void Start() override;

 private:
  Engine::Ref<Engine::MeshRenderer> changeColorRenderer;  // authored
  std::shared_ptr<Scriptables::Items::ItemDataAsset> fillableAsset;  // authored
  IFillable* fillable = nullptr;  // own
  Scene::Spawn::IItemsFacade* itemsFacade = nullptr;  // injected
  Engine::Subscription onUnFill;
};

}  // namespace Orvalis::Game::Interaction
