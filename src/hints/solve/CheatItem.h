#pragma once
// Solve-it elements that put an item into the player's hand: the consequences run, then the hands
// take the item (a carried one is dropped first). With no item to hand over nothing runs at all.
// CheatItem hands over the item's first copy, placing it when the items service had not yet;
// CheatItemDuplicate hands over the first copy of another element's item and makes it usable, and
// locates itself through that element's item, which places it; CheatItemInScene hands over a
// scene item while it is active (or activates it first when told to).
#include <memory>
#include <string>

#include "hints/solve/CheatElement.h"
#include "platform/core/Ref.h"

namespace Orvalis::Game::Interaction {
class Grabbable;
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

class CheatItemPositionProvider;

class CheatItem : public CheatElement, public virtual ICheatItem {
 public:
  std::string Name() const override;
  glm::vec3 ElementPosition() override;
  Engine::Task<> DoCheat(Engine::CancellationToken token) override;
  Game::Interaction::IGrabbable* GrabbableItem() override { return GetItem(); }
  virtual Game::Interaction::IGrabbable* GetItem();

  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<CheatItem>& t);

 protected:
  // The item's first copy, activated (placed) when asked; an error when the service has none.
  Engine::GameObject& FirstCopy(const std::string& itemName, bool activated);
  static Game::Interaction::IGrabbable& GrabbableOf(Engine::GameObject& copy);
  CheatItemPositionProvider& PositionProvider() const;

  Game::Scene::Spawn::IItemsFacade* itemsFacade = nullptr;  // injected

 private:
  Engine::Ref<CheatItemPositionProvider> positionProvider;                   // authored
  std::shared_ptr<Scriptables::Items::ItemDataAsset> grabbableItemDataAsset;  // authored
  Game::Player::IPlayer* player = nullptr;                                  // injected
};

class CheatItemDuplicate final : public CheatItem {
 public:
  glm::vec3 ElementPosition() override;
  Game::Interaction::IGrabbable* GetItem() override;
  static void Reflect(Engine::TypeBuilder<CheatItemDuplicate>& t);

 private:
  Engine::Ref<CheatItem> previousCheatItem;  // authored
};

class CheatItemInScene final : public CheatItem {
 public:
  glm::vec3 ElementPosition() override;
  Game::Interaction::IGrabbable* GetItem() override;
  static void Reflect(Engine::TypeBuilder<CheatItemInScene>& t);

 private:
  Engine::Ref<Game::Interaction::Grabbable> grabbableItem;  // authored
  bool getIfNotActive = false;                             // authored
};

}  // namespace Orvalis::Data::Progression::Cheat
