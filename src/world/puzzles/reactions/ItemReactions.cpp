/*
 * Applies the achieve of a checkable event to items, consumables and the player's camera and
 * hands. Services come from Inject, and components of the own object are fetched either once, in
 * Awake or Start, or at the raise. The overrides of Inject and Start also call the base version,
 * which resolves the event provider and adds the handlers. The handlers test the components they
 * look up for null, so a reaction on an object that lacks one does less or nothing, while the
 * injected services are used without a test.
 */
#include "world/puzzles/reactions/ItemReactions.h"

#include "core/services/ILocalizationService.h"
#include "core/utils/ICancellationTokenProvider.h"
#include "interaction/ISelectable.h"
#include "interaction/items/IAppearItemSource.h"
#include "interaction/items/IConsumable.h"
#include "interaction/items/IGrabbable.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"
#include "player/hands/IItemsGrabber.h"
#include "player/IPlayer.h"
#include "player/camera/IPlayerCamera.h"

namespace Orvalis::Game::Environment {

void ChangeItemNameOnAchieveCheckableEvent::Inject(Engine::Resolver& resolver) {
  // Needed because the base resolves the event provider; while that is null, the base Start
  // returns without adding a handler.
  CheckableEventReaction::Inject(resolver);
  localizationService = &resolver.Resolve<ILocalizationService>();
}

void ChangeItemNameOnAchieveCheckableEvent::OnAchieved() {
  auto* selectable = gameObject().GetComponent<Interaction::ISelectable>();
  if (!selectable) return;
  // `newItemName` serves twice: unchanged as the item name and as the key for the localized text,
  // so changing it alters both.
  selectable->SetItemName(newItemName);
  selectable->SetLocalizedName(localizationService->GetLocalizedText(newItemName));
}

void ShakePlayerCameraOnAchieveCheckableEvent::Inject(Engine::Resolver& resolver) {
  CheckableEventReaction::Inject(resolver);
  player = &resolver.Resolve<Player::IPlayer>();
}

void ShakePlayerCameraOnAchieveCheckableEvent::OnAchieved() {
  // The camera is asked for at each raise instead of being kept from Inject, so one that is absent
  // at first can still be used later.
  Player::IPlayerCamera* camera = player->PlayerCamera();
  if (!camera) return;
  if (player->CanStandup())
    camera->ShakeCameraStrong();
  else
    camera->ShakeCameraSoft();
}

void AppearItemOnAchieveCheckableEvent::Awake() {
  appearItemSource = gameObject().GetComponent<Interaction::IAppearItemSource>();
}

void AppearItemOnAchieveCheckableEvent::OnAchieved() {
  // A missing source and a source that returns no item end the same way, with one warning and no
  // change to the own object, even with `disableObject`.
  Engine::GameObject* item = appearItemSource ? appearItemSource->GetItem() : nullptr;
  if (!item) {
    Engine::Debug::LogWarning(Name() + ": the item source gives no item to reveal");
    return;
  }
  item->SetActive(true);
  Engine::Transform* point = spawnPoint.Get();
  // `spawnInProceduralPoint` wins over a set spawn point. With the own object at (2, 1, 3) the
  // item then goes to (2, 1.5, 3); the offset is along the world's y axis, whatever the object's
  // rotation.
  if (!point || spawnInProceduralPoint)
    item->transform().SetPosition(transform().Position() + glm::vec3(0.0f, 0.5f, 0.0f));
  else {
    item->transform().SetPosition(point->Position());
    item->transform().SetEulerAngles(point->EulerAngles());
  }
  // Comes last and only after an item was revealed. Going inactive does not itself release the
  // handler; the base does that in OnDestroy.
  if (disableObject) gameObject().SetActive(false);
}

void ConsumeOnAchieveCheckableEvent::Start() {
  // Looked up before the base Start adds the handler, so a raise cannot reach OnAchieved while the
  // pointer is still waiting to be filled.
  consumable = gameObject().GetComponent<Interaction::IConsumable>();
  CheckableEventReaction::Start();
}

void ConsumeOnAchieveCheckableEvent::OnAchieved() {
  Engine::Debug::Log("Event checkable " + eventToCheckName + " achieved!");
  // Without a consumable on the own object, the log line is the whole effect.
  if (consumable) consumable->Consume(true);
}

void ConsumeAndExchangeGrabbableOnAchieveCheckableEvent::Inject(Engine::Resolver& resolver) {
  CheckableEventReaction::Inject(resolver);
  player = &resolver.Resolve<Player::IPlayer>();
  ctProvider = &resolver.Resolve<Utils::ICancellationTokenProvider>();
}

void ConsumeAndExchangeGrabbableOnAchieveCheckableEvent::Start() {
  // Both lookups precede the base Start, so they are done by the time the handler can be called.
  consumable = gameObject().GetComponent<Interaction::IConsumable>();
  appearItemSource = gameObject().GetComponent<Interaction::IAppearItemSource>();
  CheckableEventReaction::Start();
}

void ConsumeAndExchangeGrabbableOnAchieveCheckableEvent::OnAchieved() {
  Engine::Debug::Log("Event checkable " + eventToCheckName + " achieved!");
  // Consuming does not depend on the exchange: when there is no item to give, the own consumable
  // has still been consumed.
  if (consumable) consumable->Consume(true);
  Engine::GameObject* item = appearItemSource ? appearItemSource->GetItem() : nullptr;
  if (!item) return;
  // Moved before it is activated, so the item is not active at its old place first;
  // AppearItemOnAchieveCheckableEvent does these two steps the other way round.
  item->transform().SetPosition(transform().Position());
  item->SetActive(true);
  auto* grabbable = item->GetComponent<Interaction::IGrabbable>();
  // By now the item is moved and active, so one without an IGrabbable stays in the world at the
  // own object's position.
  if (!grabbable) {
    Engine::Debug::LogWarning(Name() + ": the exchanged item '" + item->Name() + "' cannot be grabbed");
    return;
  }
  player->ItemsGrabber()->GrabItem(grabbable, ctProvider->GetToken()).Forget();
}

void ChangeItemNameOnAchieveCheckableEvent::Reflect(Engine::TypeBuilder<ChangeItemNameOnAchieveCheckableEvent>& t) {
  t.Base<CheckableEventReaction>().Field("newItemName", &ChangeItemNameOnAchieveCheckableEvent::newItemName);
}
void ShakePlayerCameraOnAchieveCheckableEvent::Reflect(Engine::TypeBuilder<ShakePlayerCameraOnAchieveCheckableEvent>& t) {
  t.Base<CheckableEventReaction>();
}
void AppearItemOnAchieveCheckableEvent::Reflect(Engine::TypeBuilder<AppearItemOnAchieveCheckableEvent>& t) {
  // The own fields are added before the base's here, whereas the other Reflect methods of this
  // group start with the base.
  t.Field("spawnInProceduralPoint", &AppearItemOnAchieveCheckableEvent::spawnInProceduralPoint)
      .Field("spawnPoint", &AppearItemOnAchieveCheckableEvent::spawnPoint)
      .Field("disableObject", &AppearItemOnAchieveCheckableEvent::disableObject)
      .Base<CheckableEventReaction>();
}
void ConsumeOnAchieveCheckableEvent::Reflect(Engine::TypeBuilder<ConsumeOnAchieveCheckableEvent>& t) {
  t.Base<CheckableEventReaction>();
}
void ConsumeAndExchangeGrabbableOnAchieveCheckableEvent::Reflect(
    Engine::TypeBuilder<ConsumeAndExchangeGrabbableOnAchieveCheckableEvent>& t) {
  t.Base<CheckableEventReaction>();
}

// Registration covers the concrete classes only; the shared base is not registered here.
BRASK_REGISTER_COMPONENT(ChangeItemNameOnAchieveCheckableEvent);
BRASK_REGISTER_COMPONENT(ShakePlayerCameraOnAchieveCheckableEvent);
BRASK_REGISTER_COMPONENT(AppearItemOnAchieveCheckableEvent);
BRASK_REGISTER_COMPONENT(ConsumeOnAchieveCheckableEvent);
BRASK_REGISTER_COMPONENT(ConsumeAndExchangeGrabbableOnAchieveCheckableEvent);

}  // namespace Orvalis::Game::Environment
