/*
 * Holds the tests behind the interaction conditions and the feedback of the kinds that bring their
 * own. The event and door kinds pass their test as a lambda to LatchedConditionIsMet, which
 * applies the latch and the inversion and raises OnConditionMet; the enemy kind answers directly.
 * The feedback kinds inherit the single-event test and override only what is played: another
 * interactable's request, or a localized text sent through ShowGameMessage. Injection must come
 * before either step, since the injected services are used without a null test.
 */
#include "interaction/conditions/ConditionToInteract.h"

#include "ai/behaviours/IEnemyFollowPlayerBehaviour.h"
#include "ai/damage/IKillable.h"
#include "core/checkable_events/ICheckableEvent.h"
#include "core/checkable_events/ICheckableEventsProvider.h"
#include "core/services/IGameMessageView.h"
#include "core/services/ILocalizationService.h"
#include "core/views/ICanvasRoot.h"
#include "core/views/View.h"
#include "core/views/ViewExtensions.h"
#include "interaction/Interactable.h"
#include "interaction/InteractableOpenClose.h"
#include "interaction/items/IGrabbable.h"
#include "interaction/items/IItemData.h"
#include "interaction/items/IItemsFacade.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/di/Resolver.h"
#include "platform/level/assets/DataAsset.h"
#include "platform/reflection/Reflection.h"
#include "player/hands/IItemsGrabber.h"
#include "player/IPlayer.h"

namespace Orvalis::Game::Interaction {

// The text is taken by value so that it lives in the coroutine: callers return this task without
// awaiting it, and their local strings are gone while the message is still showing. The canvas
// root is only referenced and must outlive the task.
Engine::Task<> ShowGameMessage(Views::ICanvasRoot& canvasRoot, std::string text, Engine::CancellationToken token) {
  auto* view = Views::ViewExtensions::GetFirstViewOfType<Views::IGameMessageView>(canvasRoot.GameViews());
  if (!view) co_return;
  const Engine::Color defaultColour{0.0f, 0.0f, 0.0f, 0.0f};
  co_await view->ShowMessage(std::move(text), token, defaultColour);
}

void ConditionToInteract::Inject(Engine::Resolver& resolver) {
  checkableEventsProvider = &resolver.Resolve<CheckableEvents::ICheckableEventsProvider>();
}

// Asking has side effects: each call whose test holds raises OnConditionMet, unless meetOnce has
// already latched it. The event is raised even when checkIfNotMet turns the answer into false.
bool ConditionToInteract::ConditionIsMet() {
  return LatchedConditionIsMet(*this, met, checkIfNotMet, meetOnce, [&] {
    auto event = checkableEventsProvider->GetCheckableEvent(mandatoryPreviousEventName);
    // An unknown event counts as not achieved, so with checkIfNotMet set a name that matches
    // nothing makes the condition met.
    return event && event->Achieved();
  });
}

void ConditionToInteractMultiple::Inject(Engine::Resolver& resolver) {
  checkableEventsProvider = &resolver.Resolve<CheckableEvents::ICheckableEventsProvider>();
}

bool ConditionToInteractMultiple::ConditionIsMet() {
  return LatchedConditionIsMet(*this, met, checkIfNotMet, meetOnce, [&] {
    // Stops at the first event that is unknown or not achieved. An empty list passes the test.
    for (const std::string& name : mandatoryPreviousEventNames) {
      auto event = checkableEventsProvider->GetCheckableEvent(name);
      if (!event || !event->Achieved()) return false;
    }
    return true;
  });
}

bool ConditionToInteractDoorIsClosed::ConditionIsMet() {
  return LatchedConditionIsMet(*this, met, checkIfNotMet, meetOnce, [&] {
    InteractableOpenClose* target = door.Get();
    // A missing door fails the test just as an open one does, so the answer is then checkIfNotMet.
    return target && !target->IsOpen();
  });
}

// Replaces the inherited test entirely: the event name, checkIfNotMet and meetOnce of the base
// have no influence here.
bool ConditionToInteractEnemyIsNotFollowing::ConditionIsMet() {
  Engine::GameObject* target = enemy.Get();
  auto* follow = target ? target->GetComponent<IA::IEnemyFollowPlayerBehaviour>() : nullptr;
  auto* killable = target ? target->GetComponent<IA::IKillable>() : nullptr;
  // An enemy that is gone or lacks either component is logged as an error and counts as met, so it
  // does not block the interaction. The error repeats on every call.
  if (!follow || !killable) {
    Engine::Debug::LogError("Enemy without following or killable in condition");
    return true;
  }
  if (!follow->FollowingPlayer()) return true;
  // Reached only while following: a dead enemy whose behaviour still reports following does not
  // hold the condition back.
  return !killable->IsAlive();
}

Engine::Task<> ConditionToInteractInteractionFeedback::ShowConditionFeedback(Engine::CancellationToken token) {
  // Awaited, so this feedback lasts as long as the other interaction; without a target it ends at
  // once.
  if (Interactable* target = interactable.Get()) co_await target->Interact(token);
}

void ConditionToInteractTextFeedback::Inject(Engine::Resolver& resolver) {
  // The base call sets checkableEventsProvider, which the inherited ConditionIsMet dereferences;
  // leaving it out would break the test, not the message.
  ConditionToInteract::Inject(resolver);
  canvasRoot = &resolver.Resolve<Views::ICanvasRoot>();
  localizationService = &resolver.Resolve<ILocalizationService>();
}

Engine::Task<> ConditionToInteractTextFeedback::ShowConditionFeedback(Engine::CancellationToken token) {
  return ShowGameMessage(*canvasRoot, localizationService->GetLocalizedText(responseText), token);
}

void ItemConditionToInteractTextFeedback::Inject(Engine::Resolver& resolver) {
  ConditionToInteract::Inject(resolver);
  canvasRoot = &resolver.Resolve<Views::ICanvasRoot>();
  // Fetched once at injection and kept. It may be null, which the feedback treats as carrying
  // nothing.
  itemsGrabber = resolver.Resolve<Player::IPlayer>().ItemsGrabber();
  itemsFacade = &resolver.Resolve<Scene::Spawn::IItemsFacade>();
  localizationService = &resolver.Resolve<ILocalizationService>();
}

Engine::Task<> ItemConditionToInteractTextFeedback::ShowConditionFeedback(Engine::CancellationToken token) {
  // This key stays unless something other than the wanted item is carried.
  std::string key = responseTextWithoutItem;
  // The asset is held by its general type, so the cast finds out whether it is item data. If it is
  // not, or none is set, itemObject stays null and anything carried counts as wrong.
  auto* item = dynamic_cast<Scriptables::Items::IItemData*>(conditionItem.get());
  Engine::GameObject* itemObject = item ? itemsFacade->GetGameplayItem(item->Name(), false, false) : nullptr;
  IGrabbable* carried = itemsGrabber ? itemsGrabber->CurrentItem() : nullptr;
  // Items are compared by identity, through the address of their transforms: another object of the
  // same kind is still the wrong item.
  if (carried && (!itemObject || carried->ItemTransform() != &itemObject->transform())) key = responseTextWithWrongItem;
  return ShowGameMessage(*canvasRoot, localizationService->GetLocalizedText(key), token);
}

void ConditionToInteract::Reflect(Engine::TypeBuilder<ConditionToInteract>& t) {
  t.Field("mandatoryPreviousEventName", &ConditionToInteract::mandatoryPreviousEventName)
      .Field("checkIfNotMet", &ConditionToInteract::checkIfNotMet)
      .Field("meetOnce", &ConditionToInteract::meetOnce);
}

void ConditionToInteractMultiple::Reflect(Engine::TypeBuilder<ConditionToInteractMultiple>& t) {
  // Lists the latch fields itself because this kind derives from ConditionToInteractBasic, not
  // from ConditionToInteract, and so has no Base call to bring them in.
  t.Field("mandatoryPreviousEventNames", &ConditionToInteractMultiple::mandatoryPreviousEventNames)
      .Field("checkIfNotMet", &ConditionToInteractMultiple::checkIfNotMet)
      .Field("meetOnce", &ConditionToInteractMultiple::meetOnce);
}

void ConditionToInteractDoorIsClosed::Reflect(Engine::TypeBuilder<ConditionToInteractDoorIsClosed>& t) {
  t.Field("door", &ConditionToInteractDoorIsClosed::door)
      .Field("checkIfNotMet", &ConditionToInteractDoorIsClosed::checkIfNotMet)
      .Field("meetOnce", &ConditionToInteractDoorIsClosed::meetOnce);
}

void ConditionToInteractEnemyIsNotFollowing::Reflect(Engine::TypeBuilder<ConditionToInteractEnemyIsNotFollowing>& t) {
  t.Base<ConditionToInteract>().Field("enemy", &ConditionToInteractEnemyIsNotFollowing::enemy);
}

void ConditionToInteractInteractionFeedback::Reflect(Engine::TypeBuilder<ConditionToInteractInteractionFeedback>& t) {
  t.Base<ConditionToInteract>().Field("interactable", &ConditionToInteractInteractionFeedback::interactable);
}

void ConditionToInteractTextFeedback::Reflect(Engine::TypeBuilder<ConditionToInteractTextFeedback>& t) {
  // The name kind marks responseText as a localization key: it holds the key passed to
  // GetLocalizedText, not the text itself.
  t.Base<ConditionToInteract>().Field("responseText", &ConditionToInteractTextFeedback::responseText).Names(Engine::NameKind::LocalizationKey);
}

void ItemConditionToInteractTextFeedback::Reflect(Engine::TypeBuilder<ItemConditionToInteractTextFeedback>& t) {
  t.Base<ConditionToInteract>()
      .Field("conditionItem", &ItemConditionToInteractTextFeedback::conditionItem)
      .Field("responseTextWithoutItem", &ItemConditionToInteractTextFeedback::responseTextWithoutItem)
      .Field("responseTextWithWrongItem", &ItemConditionToInteractTextFeedback::responseTextWithWrongItem);
}

BRASK_REGISTER_COMPONENT(ConditionToInteract);
BRASK_REGISTER_COMPONENT(ConditionToInteractMultiple);
BRASK_REGISTER_COMPONENT(ConditionToInteractDoorIsClosed);
BRASK_REGISTER_COMPONENT(ConditionToInteractEnemyIsNotFollowing);
BRASK_REGISTER_COMPONENT(ConditionToInteractInteractionFeedback);
BRASK_REGISTER_COMPONENT(ConditionToInteractTextFeedback);
BRASK_REGISTER_COMPONENT(ItemConditionToInteractTextFeedback);

}  // namespace Orvalis::Game::Interaction
