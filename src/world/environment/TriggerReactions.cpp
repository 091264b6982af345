/*
 * Turns trigger notifications into single actions on events, objects, items, views or the player.
 * Each handler first filters the entering collider, mostly through the shared predicates, and
 * returns without effect when it does not match. The event reactions then look their event up by
 * name through the provider injected into their base class, so injection must come before the
 * first notification. Optional targets are checked on each entry, and a missing one leaves the
 * reaction without effect. Work that lasts longer, such as showing a message or moving the player,
 * is started and not awaited.
 */
#include "world/environment/TriggerReactions.h"

#include "ai/IAI.h"
#include "core/checkable_events/ICheckableEventsProvider.h"
#include "core/services/IGameMessageView.h"
#include "core/services/ILocalizationService.h"
#include "core/utils/ICancellationTokenProvider.h"
#include "core/views/ICanvasRoot.h"
#include "core/views/View.h"
#include "core/views/ViewExtensions.h"
#include "core/services/ILocalizationService.h"
#include "input/IGameInputControllerManager.h"
#include "input/IGameInputSkipEventView.h"
#include "interaction/Interactable.h"
#include "interaction/items/Grabbable.h"
#include "platform/core/math/Color.h"
#include "platform/core/Transform.h"
#include "platform/di/Resolver.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/reflection/Reflection.h"
#include "player/IPlayer.h"
#include "player/movement/IPlayerMovement.h"
#include "player/movement/ExternalMovesReceiver.h"
#include "responses/IPlayerTransporter.h"
#include "core/services/IGameMessageView.h"
#include "world/puzzles/setup/SetNewConditionsToInteractable.h"

namespace Orvalis::Game::Environment {

// Both conditions are needed: the controller must sit on the entering object itself, while IPlayer
// may sit on a parent. Another collider on the player's hierarchy, such as one on a child object
// without a controller, therefore does not count, and one entry of the player is not taken for
// several.
bool IsPlayerCollider(const Engine::Collider& other) {
  return other.gameObject().GetComponent<Engine::CharacterController>() &&
         other.GetComponentInParent<Player::IPlayer>();
}

// Looks at the entering object only, so a collider on a child of an enemy does not count unless
// that child has its own IAI.
bool IsEnemyCollider(const Engine::Collider& other) { return other.gameObject().GetComponent<IA::IAI>() != nullptr; }

// Compares object names and not identity, so the item's object must have a name that no unrelated
// collider shares. A null item matches nothing, which lets callers use the item without another
// null check once this returns true.
bool IsGrabbableCollider(const Engine::Collider& other, const Interaction::Grabbable* grabbable) {
  return grabbable && other.gameObject().Name() == grabbable->gameObject().Name();
}

// Event reactions without an Inject of their own get the provider here; one that overrides Inject
// must call this too, or the pointer stays null.
void CheckableEventTriggerReaction::Inject(Engine::Resolver& resolver) {
  checkableEventsProvider = &resolver.Resolve<CheckableEvents::ICheckableEventsProvider>();
}

// The event is looked up on each call rather than kept, so its current state is what counts. A
// name that yields no event is ignored.
void CheckableEventTriggerReaction::Achieve(const std::string& name, bool once) const {
  auto event = checkableEventsProvider->GetCheckableEvent(name);
  // With `once` clear, Achieve is called on the event even if it is already achieved; with `once`
  // set, an achieved event is left alone. An event that was failed in between can be achieved
  // again in either case, because no flag is kept here.
  if (event && !(once && event->Achieved())) event->Achieve();
}

void AchieveCheckableEventOnPlayerTriggerEnter::OnTriggerEnter(Engine::Collider& other) {
  if (IsPlayerCollider(other)) Achieve(eventToAchieveOnCheatName, achieveEventJustOnce);
}

void AchieveCheckableEventsOnPlayerTriggerEnter::OnTriggerEnter(Engine::Collider& other) {
  if (!IsPlayerCollider(other)) return;
  // `once` is fixed to true here, so a repeated entry only fills in the events that are not
  // achieved at that time. An unknown name is skipped and the rest of the list still runs.
  for (const std::string& name : eventsToAchieveNames) Achieve(name, true);
}

void AchieveCheckableEventOnEnemyTriggerEnter::OnTriggerEnter(Engine::Collider& other) {
  if (IsEnemyCollider(other)) Achieve(eventToAchieveName, achieveOnce);
}

void FailCheckableEventOnEnemyTriggerEnter::OnTriggerEnter(Engine::Collider& other) {
  if (!IsEnemyCollider(other)) return;
  auto event = checkableEventsProvider->GetCheckableEvent(eventToFailName);
  // The check keeps an enemy's entry from failing an event that was not achieved yet.
  if (event && event->Achieved()) event->Fail();
}

// The tag is compared on the entering object alone; parents are not searched.
void AchieveCheckableEventOnTagTriggerEnter::OnTriggerEnter(Engine::Collider& other) {
  if (other.gameObject().CompareTag(tagToCheck)) Achieve(eventToAchieveName, achieveOnce);
}

// `once` is false, so each entry of the item calls Achieve again. This pairs with OnTriggerExit,
// which takes the achievement back.
void AchieveCheckableEventOnGrabbableTriggerEnter::OnTriggerEnter(Engine::Collider& other) {
  if (IsGrabbableCollider(other, grabbable.Get())) Achieve(checkableEventName, false);
}

// Uses the same name match as the entry, so both handlers respond to the same colliders. The event
// is failed without looking at its state.
void AchieveCheckableEventOnGrabbableTriggerEnter::OnTriggerExit(Engine::Collider& other) {
  if (!IsGrabbableCollider(other, grabbable.Get())) return;
  if (auto event = checkableEventsProvider->GetCheckableEvent(checkableEventName)) event->Fail();
}

void ActiveObjectOnPlayerTriggerEnter::OnTriggerEnter(Engine::Collider& other) {
  Engine::GameObject* target = objectToActive.Get();
  if (!target || !IsPlayerCollider(other)) return;
  // The test reads the state in the hierarchy, while SetActive changes the object's own flag.
  // Under an inactive parent the object therefore counts as inactive on each entry and takes the
  // activating branch, even with `unactiveIfActive` set. With that option and active parents,
  // entries alternate: on, off, on.
  if (!target->ActiveInHierarchy())
    target->SetActive(true);
  else if (unactiveIfActive)
    target->SetActive(false);
}

// Only ever enables: leaving the volume does not disable the interactable again, and repeated
// entries ask for the same state.
void EnableInteractableOnPlayerTriggerEnter::OnTriggerEnter(Engine::Collider& other) {
  if (Interaction::Interactable* target = interactable.Get(); target && IsPlayerCollider(other))
    target->SetEnabled(true);
}

void MoveGrabbableToPositionOnGrabbableTriggerEnter::OnTriggerEnter(Engine::Collider& other) {
  Interaction::Grabbable* item = grabbable.Get();
  Engine::Transform* where = transformWhereMove.Get();
  // A true match also proves that `item` is not null, which the next lines rely on.
  if (!where || !IsGrabbableCollider(other, item)) return;
  // An item can name a separate transform to be moved; when it names none, its own transform is
  // used.
  Engine::Transform* moved = item->ItemTransform() ? item->ItemTransform() : &item->transform();
  moved->SetPositionAndRotation(where->Position(), where->Rotation());
}

void ShowTextOnTriggerEnter::Inject(Engine::Resolver& resolver) {
  canvasRoot = &resolver.Resolve<Views::ICanvasRoot>();
  localizationService = &resolver.Resolve<ILocalizationService>();
  tokenProvider = &resolver.Resolve<Utils::ICancellationTokenProvider>();
}

void ShowTextOnTriggerEnter::OnTriggerEnter(Engine::Collider& other) {
  if (!other.gameObject().CompareTag(tagToDetect)) return;
  // The views are searched on each entry, so a message view added to the canvas after injection is
  // found as well.
  for (const auto& view : canvasRoot->GameViews()) {
    auto* messageView = dynamic_cast<Views::IGameMessageView*>(view.Get());
    if (!messageView) continue;
    // The text is looked up at the moment of showing, with `messageText` as the key. The token is
    // passed along so that the message can be cancelled, since nothing here waits for it.
    messageView->ShowMessage(localizationService->GetLocalizedText(messageText), tokenProvider->GetToken(),
                             Engine::Color{0.0f, 0.0f, 0.0f, 0.0f})
        .Forget();
    // Stops at the first message view, so that the text is not shown on several views at once.
    return;
  }
}

// The strings here and in the functions below are the names under which the fields are bound, so
// renaming one also means changing the data that uses it. A field that is not listed keeps its
// default from the header.
void AchieveCheckableEventOnPlayerTriggerEnter::Reflect(Engine::TypeBuilder<AchieveCheckableEventOnPlayerTriggerEnter>& t) {
  t.Field("eventToAchieveOnCheatName", &AchieveCheckableEventOnPlayerTriggerEnter::eventToAchieveOnCheatName)
      .Field("achieveEventJustOnce", &AchieveCheckableEventOnPlayerTriggerEnter::achieveEventJustOnce);
}
void AchieveCheckableEventsOnPlayerTriggerEnter::Reflect(
    Engine::TypeBuilder<AchieveCheckableEventsOnPlayerTriggerEnter>& t) {
  t.Field("eventsToAchieveNames", &AchieveCheckableEventsOnPlayerTriggerEnter::eventsToAchieveNames);
}
void AchieveCheckableEventOnEnemyTriggerEnter::Reflect(Engine::TypeBuilder<AchieveCheckableEventOnEnemyTriggerEnter>& t) {
  t.Field("eventToAchieveName", &AchieveCheckableEventOnEnemyTriggerEnter::eventToAchieveName)
      .Field("achieveOnce", &AchieveCheckableEventOnEnemyTriggerEnter::achieveOnce);
}
void FailCheckableEventOnEnemyTriggerEnter::Reflect(Engine::TypeBuilder<FailCheckableEventOnEnemyTriggerEnter>& t) {
  t.Field("eventToFailName", &FailCheckableEventOnEnemyTriggerEnter::eventToFailName);
}
void AchieveCheckableEventOnTagTriggerEnter::Reflect(Engine::TypeBuilder<AchieveCheckableEventOnTagTriggerEnter>& t) {
  t.Field("tagToCheck", &AchieveCheckableEventOnTagTriggerEnter::tagToCheck)
      .Field("eventToAchieveName", &AchieveCheckableEventOnTagTriggerEnter::eventToAchieveName)
      .Field("achieveOnce", &AchieveCheckableEventOnTagTriggerEnter::achieveOnce);
}
void AchieveCheckableEventOnGrabbableTriggerEnter::Reflect(
    Engine::TypeBuilder<AchieveCheckableEventOnGrabbableTriggerEnter>& t) {
  t.Field("grabbable", &AchieveCheckableEventOnGrabbableTriggerEnter::grabbable)
      .Field("checkableEventName", &AchieveCheckableEventOnGrabbableTriggerEnter::checkableEventName);
}
void ActiveObjectOnPlayerTriggerEnter::Reflect(Engine::TypeBuilder<ActiveObjectOnPlayerTriggerEnter>& t) {
  t.Field("objectToActive", &ActiveObjectOnPlayerTriggerEnter::objectToActive)
      .Field("unactiveIfActive", &ActiveObjectOnPlayerTriggerEnter::unactiveIfActive);
}
void EnableInteractableOnPlayerTriggerEnter::Reflect(Engine::TypeBuilder<EnableInteractableOnPlayerTriggerEnter>& t) {
  t.Field("interactable", &EnableInteractableOnPlayerTriggerEnter::interactable);
}
void MoveGrabbableToPositionOnGrabbableTriggerEnter::Reflect(
    Engine::TypeBuilder<MoveGrabbableToPositionOnGrabbableTriggerEnter>& t) {
  t.Field("grabbable", &MoveGrabbableToPositionOnGrabbableTriggerEnter::grabbable)
      .Field("transformWhereMove", &MoveGrabbableToPositionOnGrabbableTriggerEnter::transformWhereMove);
}
void ShowTextOnTriggerEnter::Reflect(Engine::TypeBuilder<ShowTextOnTriggerEnter>& t) {
  t.Field("tagToDetect", &ShowTextOnTriggerEnter::tagToDetect).Field("messageText", &ShowTextOnTriggerEnter::messageText);
}

// Each concrete reaction is registered by its own type; the shared base is not, as it has no
// reaction of its own.
BRASK_REGISTER_COMPONENT(AchieveCheckableEventOnPlayerTriggerEnter);
BRASK_REGISTER_COMPONENT(AchieveCheckableEventsOnPlayerTriggerEnter);
BRASK_REGISTER_COMPONENT(AchieveCheckableEventOnEnemyTriggerEnter);
BRASK_REGISTER_COMPONENT(FailCheckableEventOnEnemyTriggerEnter);
BRASK_REGISTER_COMPONENT(AchieveCheckableEventOnTagTriggerEnter);
BRASK_REGISTER_COMPONENT(AchieveCheckableEventOnGrabbableTriggerEnter);
BRASK_REGISTER_COMPONENT(ActiveObjectOnPlayerTriggerEnter);
BRASK_REGISTER_COMPONENT(EnableInteractableOnPlayerTriggerEnter);
BRASK_REGISTER_COMPONENT(MoveGrabbableToPositionOnGrabbableTriggerEnter);
BRASK_REGISTER_COMPONENT(ShowTextOnTriggerEnter);

bool IsTransportCollider(const Engine::Collider& other, bool carrying) {
  auto* transport = other.gameObject().GetComponent<Interaction::IPlayerTransporter>();
  // With `carrying` false any transport passes; with it true an empty one is refused. The
  // component must be on the entering object itself, as parents are not searched.
  return transport && (!carrying || transport->TransportingPlayer());
}

void AchieveCheckableEventOnTransportTriggerEnter::OnTriggerEnter(Engine::Collider& other) {
  if (!IsTransportCollider(other, true)) return;
  // With `previousCondition` clear the second half is not evaluated, so `previousEvent` is not
  // looked up. The state is read anew on each entry: an entry that comes too early is dropped and
  // not remembered, and the transport must enter again once the earlier event is achieved.
  if (previousCondition && !checkableEventsProvider->GetCheckableEvent(previousEvent)->Achieved()) return;
  Achieve(eventToAchieve, false);
}

void ChangeInteractableConditionsOnPlayerTriggerEnter::OnTriggerEnter(Engine::Collider& other) {
  // The two flags are tested first, so after the change further entries end without any component
  // lookup.
  if (!meetOnce || changed || !IsPlayerCollider(other)) return;
  if (SetNewConditionsToInteractable* target = interactable.Get()) target->SetNewConditions();
  // Set even when there is no target, so the player's first entry uses up the reaction either way.
  // Entries of other colliders return earlier and do not.
  changed = true;
}

void ForceSkipViewOnTransportTriggerEnter::Inject(Engine::Resolver& resolver) {
  inputManager = &resolver.Resolve<Input::IGameInputControllerManager>();
}

void ForceSkipViewOnTransportTriggerEnter::OnTriggerEnter(Engine::Collider& other) {
  if (!IsTransportCollider(other, true)) return;
  // The skip view is searched for at the time of entry, so it need not exist when the component is
  // injected. Unlike the event reactions, this keeps no record, and each matching entry skips
  // again.
  if (auto* skip = Views::ViewExtensions::GetFirstViewOfType<Input::IGameInputSkipEventView>(inputManager->GameInputViews()))
    skip->Skip();
}

// Reads the component directly instead of calling IsTransportCollider, because it needs the
// transport itself to act on. The leave transform is passed on as it is, null included when none
// is set.
void FreePlayerFromTransportOnTriggerEnter::OnTriggerEnter(Engine::Collider& other) {
  if (auto* transport = other.gameObject().GetComponent<Interaction::IPlayerTransporter>())
    transport->FreePlayer(transformWhereLeavePlayer.Get());
}

void AchieveCheckableEventOnTransportTriggerEnter::Reflect(
    Engine::TypeBuilder<AchieveCheckableEventOnTransportTriggerEnter>& t) {
  t.Field("eventToAchieve", &AchieveCheckableEventOnTransportTriggerEnter::eventToAchieve)
      .Field("previousCondition", &AchieveCheckableEventOnTransportTriggerEnter::previousCondition)
      .Field("previousEvent", &AchieveCheckableEventOnTransportTriggerEnter::previousEvent);
}
// `changed` is left out, as it is run state and not authored: each new instance starts with false.
void ChangeInteractableConditionsOnPlayerTriggerEnter::Reflect(
    Engine::TypeBuilder<ChangeInteractableConditionsOnPlayerTriggerEnter>& t) {
  t.Field("interactable", &ChangeInteractableConditionsOnPlayerTriggerEnter::interactable)
      .Field("meetOnce", &ChangeInteractableConditionsOnPlayerTriggerEnter::meetOnce);
}
void FreePlayerFromTransportOnTriggerEnter::Reflect(Engine::TypeBuilder<FreePlayerFromTransportOnTriggerEnter>& t) {
  t.Field("transformWhereLeavePlayer", &FreePlayerFromTransportOnTriggerEnter::transformWhereLeavePlayer);
}

BRASK_REGISTER_COMPONENT(AchieveCheckableEventOnTransportTriggerEnter);
BRASK_REGISTER_COMPONENT(ChangeInteractableConditionsOnPlayerTriggerEnter);
BRASK_REGISTER_COMPONENT(ForceSkipViewOnTransportTriggerEnter);
BRASK_REGISTER_COMPONENT(FreePlayerFromTransportOnTriggerEnter);

}  // namespace Orvalis::Game::Environment

// This class is in the global namespace, outside the block closed above, which is why the game
// types are written with their full names here.
void MovePlayerOnTriggerEnter::Inject(Engine::Resolver& resolver) {
  player = &resolver.Resolve<Orvalis::Game::Player::IPlayer>();
}

void MovePlayerOnTriggerEnter::OnTriggerEnter(Engine::Collider& other) {
  // The tag only decides whether to react. The one who is moved is the injected player, not an
  // object found through the collider.
  if (!other.gameObject().CompareTag("Player")) return;
  Orvalis::Game::Player::IPlayerMovement* movement = player->PlayerMovement();
  Engine::CharacterController* controller = movement ? movement->CharacterController() : nullptr;
  // The chain ends in null if the movement, its controller or the receiver is missing, so one
  // check below covers all three cases.
  auto* receiver = controller ? controller->gameObject().GetComponent<Orvalis::Game::Player::ExternalMovesReceiver>() : nullptr;
  if (!receiver) return;
  const glm::vec3 velocity = controller->Velocity();
  const float speed = glm::length(velocity);
  // Divides by the length to leave only the direction, so walking speed does not change the
  // distance: a velocity of (3, 0, 4) has length 5 and gives (0.6, 0, 0.8). At zero speed the
  // division would yield NaN, so a zero vector is used. The vertical part is kept, so a falling
  // player gets a tilted direction.
  const glm::vec3 direction = speed > 0.0f ? velocity / speed : glm::vec3(0.0f);
  // Runs on after the notification returns; nothing here waits for the move or keeps a second
  // entry from starting another.
  receiver->ApplyMoveByDirection(distance, duration, direction, curve).Forget();
}

void MovePlayerOnTriggerEnter::Reflect(Engine::TypeBuilder<MovePlayerOnTriggerEnter>& t) {
  t.Field("curve", &MovePlayerOnTriggerEnter::curve)
      .Field("distance", &MovePlayerOnTriggerEnter::distance)
      .Field("duration", &MovePlayerOnTriggerEnter::duration)
      .Field("effectDirectionReferenceTransform", &MovePlayerOnTriggerEnter::effectDirectionReferenceTransform);
}
// Registered after the namespace is closed, because the bare class name refers to the global type.
BRASK_REGISTER_COMPONENT(MovePlayerOnTriggerEnter);
