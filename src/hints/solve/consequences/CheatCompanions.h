#pragma once
// Companions of the solve-it consequences that are not consequences themselves: a watcher that
// fails one event at every achievement of another (from its start until it is destroyed), and an
// interaction response that makes an item's first copy usable.
#include <memory>
#include <string>

#include "platform/core/Event.h"
#include "responses/OnInteract.h"

namespace Orvalis::CheckableEvents {
class ICheckableEventsProvider;
}
namespace Orvalis::Game::Player {
class IPlayer;
}
namespace Orvalis::Game::Scene::Spawn {
class IItemsFacade;
}
namespace Orvalis::Scriptables::Items {
class ItemDataAsset;
}

namespace Orvalis::Data::Progression::Cheat {

class FailCheckableEventOnAchieveCheckableEvent final : public Engine::Component {
 public:
  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<FailCheckableEventOnAchieveCheckableEvent>& t);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  std::string eventToCheck;  // authored
  std::string eventToFail;   // authored
  CheckableEvents::ICheckableEventsProvider* checkableEventsProvider = nullptr;  // injected
  Engine::Subscription subscription;
};

// Places the item's first copy when needed and, while its grabbable is active, enables its
// interactable; completes at once.
class EnableGrabbableInteractionOnInteract final : public Game::Interaction::OnInteract {
 public:
  Engine::Task<> DoOnInteract(Engine::CancellationToken token) override;
  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<EnableGrabbableInteractionOnInteract>& t);

 private:
  std::shared_ptr<Scriptables::Items::ItemDataAsset> itemAsset;  // authored
  Game::Scene::Spawn::IItemsFacade* itemsController = nullptr;   // injected
  Game::Player::IPlayer* player = nullptr;                       // injected
};

}  // namespace Orvalis::Data::Progression::Cheat
