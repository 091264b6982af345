/*
 * Answers where the player should be pointed for an item. The plain provider gives the item's own
 * position, and the variants swap in another place when the item is inactive or while an event has
 * not been achieved. Which rule applies depends on the provider authored on the solve-it element.
 * Nothing is cached, so each call reflects the scene at that moment.
 */
#include "hints/solve/CheatItemPositionProvider.h"

#include <stdexcept>

#include "core/checkable_events/ICheckableEventsProvider.h"
#include "interaction/IInteractable.h"
#include "interaction/InteractResponseManager.h"
#include "interaction/items/IGrabbable.h"
#include "interaction/items/IItemsFacade.h"
#include "interaction/items/ItemDataAsset.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"

namespace Orvalis::Data::Progression::Cheat {

// Whether the item is active is not checked here, so an inactive item still gives the position of
// its transform.
glm::vec3 CheatItemPositionProvider::GetItemPosition(Game::Interaction::IGrabbable* item) {
  if (!item || !item->ItemTransform()) throw std::runtime_error(Name() + ": no item to locate");
  return item->ItemTransform()->Position();
}

// An item without a transform counts as inactive, so the variants that ask this go to their
// alternative instead of throwing.
bool CheatItemPositionProvider::ItemActive(Game::Interaction::IGrabbable& item) {
  return item.ItemTransform() && item.ItemTransform()->gameObject().ActiveInHierarchy();
}

glm::vec3 CheatItemPositionAltTransformProvider::GetItemPosition(Game::Interaction::IGrabbable* item) {
  // The base version is named in full because a plain GetItemPosition call would enter this same
  // method again without end. A null item skips this line and gets the alternative position.
  if (item && ItemActive(*item)) return CheatItemPositionProvider::GetItemPosition(item);
  return elementTransformIfNotActive->Position();
}

void CheatItemPositionAltAssetProvider::Inject(Engine::Resolver& resolver) {
  itemsFacade = &resolver.Resolve<Game::Scene::Spawn::IItemsFacade>();
}

glm::vec3 CheatItemPositionAltAssetProvider::GetItemPosition(Game::Interaction::IGrabbable* item) {
  if (item && ItemActive(*item)) return CheatItemPositionProvider::GetItemPosition(item);
  // Checked only once the alternative is needed, so an unset asset goes unnoticed as long as the
  // item is active.
  if (!altItemDataAsset) throw std::runtime_error(Name() + ": 'altItemDataAsset' is not set");
  // False leaves the alternative copy as it is: its position is read without activating it.
  Engine::GameObject* alt = itemsFacade->GetGameplayItem(altItemDataAsset->Name(), false, true);
  if (!alt) throw std::runtime_error(Name() + ": no copy of " + altItemDataAsset->Name());
  return alt->transform().Position();
}

glm::vec3 CheatItemPositionAltTransformProviderFromInteractableProvider::GetItemPosition(
    Game::Interaction::IGrabbable* item) {
  if (item && ItemActive(*item)) return CheatItemPositionProvider::GetItemPosition(item);
  // The transform is reached through Component, not through the interactable interface, hence the
  // cast. A null answer and an interactable that is no component both end in the error below.
  auto* interactable = dynamic_cast<Engine::Component*>(interactableProvider->GetInteractableFromProvider());
  if (!interactable) throw std::runtime_error(Name() + ": the provider answers no interactable");
  return interactable->transform().Position();
}

void CheatItemPositionAltTransformIfCheckableEventProvider::Inject(Engine::Resolver& resolver) {
  checkableEventsProvider = &resolver.Resolve<CheckableEvents::ICheckableEventsProvider>();
}

// Here the event decides and the item's active state is ignored. With the event achieved, an
// inactive item still gives its own position; with it not achieved, even an active item gives the
// alternative. A null item throws only in the first case, since the second never looks at it.
glm::vec3 CheatItemPositionAltTransformIfCheckableEventProvider::GetItemPosition(Game::Interaction::IGrabbable* item) {
  if (checkableEventsProvider->GetCheckableEvent(checkableEventName)->Achieved())
    return CheatItemPositionProvider::GetItemPosition(item);
  return elementTransformIfEventNotAchieved->Position();
}

void CheatItemPositionProvider::Reflect(Engine::TypeBuilder<CheatItemPositionProvider>&) {}

void CheatItemPositionAltTransformProvider::Reflect(Engine::TypeBuilder<CheatItemPositionAltTransformProvider>& t) {
  t.Field("elementTransformIfNotActive", &CheatItemPositionAltTransformProvider::elementTransformIfNotActive);
}

void CheatItemPositionAltAssetProvider::Reflect(Engine::TypeBuilder<CheatItemPositionAltAssetProvider>& t) {
  t.Field("altItemDataAsset", &CheatItemPositionAltAssetProvider::altItemDataAsset);
}

void CheatItemPositionAltTransformProviderFromInteractableProvider::Reflect(
    Engine::TypeBuilder<CheatItemPositionAltTransformProviderFromInteractableProvider>& t) {
  t.Field("interactableProvider", &CheatItemPositionAltTransformProviderFromInteractableProvider::interactableProvider);
}

void CheatItemPositionAltTransformIfCheckableEventProvider::Reflect(
    Engine::TypeBuilder<CheatItemPositionAltTransformIfCheckableEventProvider>& t) {
  t.Field("elementTransformIfEventNotAchieved",
          &CheatItemPositionAltTransformIfCheckableEventProvider::elementTransformIfEventNotAchieved)
      .Field("checkableEventName", &CheatItemPositionAltTransformIfCheckableEventProvider::checkableEventName);
}

// Each variant is registered under its own type, because CheatItem refers to its provider through
// the base type and any of them can stand there.
BRASK_REGISTER_COMPONENT(CheatItemPositionProvider);
BRASK_REGISTER_COMPONENT(CheatItemPositionAltTransformProvider);
BRASK_REGISTER_COMPONENT(CheatItemPositionAltAssetProvider);
BRASK_REGISTER_COMPONENT(CheatItemPositionAltTransformProviderFromInteractableProvider);
BRASK_REGISTER_COMPONENT(CheatItemPositionAltTransformIfCheckableEventProvider);

}  // namespace Orvalis::Data::Progression::Cheat
