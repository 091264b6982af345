#pragma once
// An item whose parts (child objects) show while their checkable events are achieved. The
// achieved part with the lowest priority (the earlier one on a tie) leads: it gives the object's
// Grabbable its arms animation and grab offset. The parts follow their events from the first
// change of any of them, or from a refresh after a craft; until then they show as placed.
#include <memory>
#include <string>
#include <vector>

#include "interaction/items/ICrafteable.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Engine {
template <class T>
class TypeBuilder;
class DataAsset;
}  // namespace Engine
namespace Orvalis::CheckableEvents {
class ICheckableEventsProvider;
}

namespace Orvalis::Game::Interaction {

struct CraftItem {
  static void Reflect(Engine::TypeBuilder<CraftItem>& t);
  std::string craftedEventName;
  Engine::Ref<Engine::GameObject> itemReference;
  std::shared_ptr<Engine::DataAsset> animator;
  Engine::Ref<Engine::Transform> grabTransform;
  int priority = 0;
};

class Crafteable final : public Engine::Component, public ICrafteable {
 public:
  static void Reflect(Engine::TypeBuilder<Crafteable>& t);
  void Inject(Engine::Resolver& resolver) override;

  // Raises OnCraft, then DoOnCraft of every craft response on the object.
  void Craft() override;
  // Shows the achieved parts, hides the others and hands the lead to the first-ranked one.
  void OnCraftItem();

 protected:
  void Start() override;

 private:
  std::vector<CraftItem> craftItems;  // authored

  CheckableEvents::ICheckableEventsProvider* checkableEventsProvider = nullptr;  // injected
  std::vector<Engine::Subscription> subscriptions;
};

}  // namespace Orvalis::Game::Interaction
