/*
 * Finds the one grabbable a step is about, then either reports where it is or puts it into the
 * player's hand. DoCheat is shared by the variants: it reaches the item through GrabbableItem and
 * the virtual GetItem, so a variant changes only how the item is found. Positions come from the
 * authored position provider, which receives the item and may answer with another place.
 */
#include "hints/solve/CheatItem.h"

#include <stdexcept>

#include "hints/solve/CheatItemPositionProvider.h"
#include "interaction/IInteractable.h"
#include "interaction/items/Grabbable.h"
#include "interaction/items/IItemsFacade.h"
#include "interaction/items/ItemDataAsset.h"
#include "platform/core/GameObject.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"
#include "player/hands/IItemsGrabber.h"
#include "player/IPlayer.h"

namespace Orvalis::Data::Progression::Cheat {

void CheatItem::Inject(Engine::Resolver& resolver) {
  itemsFacade = &resolver.Resolve<Game::Scene::Spawn::IItemsFacade>();
  player = &resolver.Resolve<Game::Player::IPlayer>();
}

std::string CheatItem::Name() const {
  if (!grabbableItemDataAsset) throw std::runtime_error(gameObject().Name() + ": 'grabbableItemDataAsset' is not set");
  return grabbableItemDataAsset->Name();
}

// Returns a reference, so callers need no null test: a missing copy has already thrown.
Engine::GameObject& CheatItem::FirstCopy(const std::string& itemName, bool activated) {
  Engine::GameObject* copy = itemsFacade->GetGameplayItem(itemName, activated, true);
  if (!copy) throw std::runtime_error(gameObject().Name() + ": the items service holds no copy of " + itemName);
  return *copy;
}

// Being static, it has no element to name, so the error names the copy.
Game::Interaction::IGrabbable& CheatItem::GrabbableOf(Engine::GameObject& copy) {
  auto* grabbable = copy.GetComponent<Game::Interaction::IGrabbable>();
  if (!grabbable) throw std::runtime_error(copy.Name() + ": the item has no grabbable");
  return *grabbable;
}

CheatItemPositionProvider& CheatItem::PositionProvider() const { return *positionProvider; }

glm::vec3 CheatItem::ElementPosition() {
  // Passing false asks for the copy without activating it, so merely locating the step does not
  // place the item. The provider may then get an inactive item.
  return PositionProvider().GetItemPosition(&GrabbableOf(FirstCopy(Name(), false)));
}

Game::Interaction::IGrabbable* CheatItem::GetItem() { return &GrabbableOf(FirstCopy(Name(), true)); }

Engine::Task<> CheatItem::DoCheat(Engine::CancellationToken token) {
  // Fetched before the consequences, so a null item ends the step with nothing changed.
  // CheatItem's own GetItem throws instead of returning null; null comes from CheatItemInScene.
  Game::Interaction::IGrabbable* item = GrabbableItem();
  if (!item) co_return;
  co_await DoOnCheatConsequences(token);
  co_await player->ItemsGrabber()->GrabItem(item, token);
}

glm::vec3 CheatItemDuplicate::ElementPosition() {
  // Asking the previous element for its item places that item when it was not placed yet.
  return PositionProvider().GetItemPosition(previousCheatItem->GrabbableItem());
}

Game::Interaction::IGrabbable* CheatItemDuplicate::GetItem() {
  // The lookup uses the previous element's name, so this element's own asset plays no part in
  // choosing the copy.
  Engine::GameObject& copy = FirstCopy(previousCheatItem->Name(), true);
  // A copy without an interactable is accepted and skips this step, while one without a grabbable
  // throws on the next line.
  if (auto* interactable = copy.GetComponent<Game::Interaction::IInteractable>()) interactable->SetEnabled(true);
  return &GrabbableOf(copy);
}

// An unset reference is passed on as null, and the provider decides: the plain one throws, while
// others may give their alternative place.
glm::vec3 CheatItemInScene::ElementPosition() { return PositionProvider().GetItemPosition(grabbableItem.Get()); }

// An active item is returned as it is. An inactive one gives null when getIfNotActive is off, so
// DoCheat does nothing, and is switched on and returned when it is on.
Game::Interaction::IGrabbable* CheatItemInScene::GetItem() {
  Game::Interaction::Grabbable* item = grabbableItem.Get();
  if (!item) throw std::runtime_error(gameObject().Name() + ": 'grabbableItem' is not set");
  if (item->gameObject().ActiveInHierarchy()) return item;
  if (!getIfNotActive) return nullptr;
  item->gameObject().SetActive(true);
  return item;
}

void CheatItem::Reflect(Engine::TypeBuilder<CheatItem>& t) {
  t.Base<CheatElement>()
      .Field("positionProvider", &CheatItem::positionProvider)
      .Field("grabbableItemDataAsset", &CheatItem::grabbableItemDataAsset);
}

void CheatItemDuplicate::Reflect(Engine::TypeBuilder<CheatItemDuplicate>& t) {
  t.Base<CheatItem>().Field("previousCheatItem", &CheatItemDuplicate::previousCheatItem);
}

void CheatItemInScene::Reflect(Engine::TypeBuilder<CheatItemInScene>& t) {
  t.Base<CheatItem>()
      .Field("grabbableItem", &CheatItemInScene::grabbableItem)
      .Field("getIfNotActive", &CheatItemInScene::getIfNotActive);
}

BRASK_REGISTER_COMPONENT(CheatItem);
BRASK_REGISTER_COMPONENT(CheatItemDuplicate);
BRASK_REGISTER_COMPONENT(CheatItemInScene);

}  // namespace Orvalis::Data::Progression::Cheat
