/*
 * Two small helpers that react to something happening in the game. The first links two checkable
 * events by name through a subscription held from Start to OnDestroy. The second answers an
 * interaction: it gets an item's copy from the items service, checks that its grabbable is active
 * and enables the interactable beside it. Both need their services injected before they are used.
 */
#include "hints/solve/consequences/CheatCompanions.h"

#include <stdexcept>

#include "core/checkable_events/ICheckableEventsProvider.h"
#include "interaction/IInteractable.h"
#include "interaction/items/IGrabbable.h"
#include "interaction/items/IItemsFacade.h"
#include "interaction/items/ItemDataAsset.h"
#include "platform/core/GameObject.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"
#include "player/IPlayer.h"

namespace Orvalis::Data::Progression::Cheat {

void FailCheckableEventOnAchieveCheckableEvent::Inject(Engine::Resolver& resolver) {
  checkableEventsProvider = &resolver.Resolve<CheckableEvents::ICheckableEventsProvider>();
}

void FailCheckableEventOnAchieveCheckableEvent::Start() {
  // The watched event is looked up once, here, but the event to fail is looked up at every
  // achievement. The callback captures this, so the subscription must not outlive the component.
  subscription = checkableEventsProvider->GetCheckableEvent(eventToCheck)->OnAchieve.Add(
      [this] { checkableEventsProvider->GetCheckableEvent(eventToFail)->Fail(); });
}

void FailCheckableEventOnAchieveCheckableEvent::OnDestroy() { subscription = {}; }

void EnableGrabbableInteractionOnInteract::Inject(Engine::Resolver& resolver) {
  itemsController = &resolver.Resolve<Game::Scene::Spawn::IItemsFacade>();
  player = &resolver.Resolve<Game::Player::IPlayer>();
}

// This is a plain function that returns a finished task, not a coroutine, so its exceptions leave
// the call itself and not a later await.
Engine::Task<> EnableGrabbableInteractionOnInteract::DoOnInteract(Engine::CancellationToken) {
  if (!itemAsset) throw std::runtime_error(gameObject().Name() + ": 'itemAsset' is not set");
  Engine::GameObject* copy = itemsController->GetGameplayItem(itemAsset->Name(), true, true);
  if (!copy) throw std::runtime_error(gameObject().Name() + ": the items service holds no copy of " + itemAsset->Name());
  // IGrabbable is not used as a component directly, so the cast is what gives access to the game
  // object. It yields null when the copy has no grabbable, which the next test covers.
  auto* grabbable = dynamic_cast<Engine::Component*>(copy->GetComponent<Game::Interaction::IGrabbable>());
  // An item that is not active in the scene is no error: the response ends normally and its
  // interactable stays as it was.
  if (!grabbable || !grabbable->gameObject().ActiveInHierarchy()) return {};
  if (auto* interactable = grabbable->gameObject().GetComponent<Game::Interaction::IInteractable>())
    interactable->SetEnabled(true);
  return {};
}

void FailCheckableEventOnAchieveCheckableEvent::Reflect(Engine::TypeBuilder<FailCheckableEventOnAchieveCheckableEvent>& t) {
  t.Field("eventToCheck", &FailCheckableEventOnAchieveCheckableEvent::eventToCheck)
      .Field("eventToFail", &FailCheckableEventOnAchieveCheckableEvent::eventToFail);
}

void EnableGrabbableInteractionOnInteract::Reflect(Engine::TypeBuilder<EnableGrabbableInteractionOnInteract>& t) {
  t.Field("itemAsset", &EnableGrabbableInteractionOnInteract::itemAsset);
}

BRASK_REGISTER_COMPONENT(FailCheckableEventOnAchieveCheckableEvent);
BRASK_REGISTER_COMPONENT(EnableGrabbableInteractionOnInteract);

}  // namespace Orvalis::Data::Progression::Cheat
