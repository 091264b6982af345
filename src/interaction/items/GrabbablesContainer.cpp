/*
 * Tracks which grabbables lie inside a trigger volume by passing events along a chain. The
 * detector's trigger callbacks turn a collider into its grabbable and raise an event; the
 * container, subscribed in Awake, updates its list and raises its own event for listeners. A grab
 * reported by the player's items grabber takes the same removal path. Inject has to run before
 * Awake, or the grab subscription is skipped.
 */
#include "interaction/items/GrabbablesContainer.h"

#include <algorithm>

#include "interaction/items/IGrabbable.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/di/Resolver.h"
#include "platform/physics/Collider.h"
#include "platform/reflection/Reflection.h"
#include "player/hands/IItemsGrabber.h"
#include "player/IPlayer.h"

namespace Orvalis::Game::Interaction {

void GrabbablesDetector::OnTriggerEnter(Engine::Collider& other) {
  Engine::GameObject& object = other.gameObject();
  auto* grabbable = object.GetComponentInParent<IGrabbable>();
  Engine::Debug::Log("On Trigger enter " + object.Name() + " - grabbables detector");
  if (!grabbable) return;
  Engine::Debug::Log("On Trigger enter GRABBABLE " + object.Name() + " - grabbables detector");
  OnDetectObject(grabbable);
}

void GrabbablesDetector::OnTriggerExit(Engine::Collider& other) {
  auto* grabbable = other.gameObject().GetComponent<IGrabbable>();
  Engine::Debug::Log("On Trigger exit grabbables detector");
  if (grabbable) OnUndetectObject(grabbable);
}

void GrabbablesContainer::Inject(Engine::Resolver& r) { itemsGrabber = r.Resolve<Player::IPlayer>().ItemsGrabber(); }

void GrabbablesContainer::Awake() {
  objects.clear();
  if (GrabbablesDetector* source = detector.Get()) {
    onDetected = source->OnObjectDetected.Add([this](IGrabbable* grabbable) {
      Engine::Debug::Log("On Detect Grabbable en Grabbables Container");
      // A grabbable can be reported while already listed, for instance by a second collider under
      // the same parent; the test keeps one entry and one OnAddedItem.
      if (!Holds(grabbable)) Add(grabbable);
    });
    onUndetected = source->OnObjectUndetected.Add([this](IGrabbable* grabbable) {
      Engine::Debug::Log("On UNDetect Grabbable en Grabbables Container");
      // An item taken by the player has already left the list, so its later exit raises no second
      // OnRemovedItem.
      if (Holds(grabbable)) Remove(grabbable);
    });
  }
  if (itemsGrabber)
    onGrabbed = itemsGrabber->OnItemGrabbed.Add([this](IGrabbable* grabbable) {
      if (Holds(grabbable)) Remove(grabbable);
    });
}

void GrabbablesContainer::OnDestroy() {
  // The handlers capture this, so they are detached here before the detector or the player's
  // grabber can call a destroyed container.
  onDetected.Reset();
  onUndetected.Reset();
  onGrabbed.Reset();
}

bool GrabbablesContainer::Holds(IGrabbable* grabbable) const {
  return std::find(objects.begin(), objects.end(), grabbable) != objects.end();
}

void GrabbablesContainer::Add(IGrabbable* grabbable) {
  Engine::Debug::Log("Add grabbable " + grabbable->ItemIdentifier());
  objects.push_back(grabbable);
  OnAddedItem.Raise(grabbable);
}

void GrabbablesContainer::Remove(IGrabbable* grabbable) {
  Engine::Debug::Log("Remove grabbable " + grabbable->ItemIdentifier());
  // The erase precedes the event, so a listener reading Objects no longer sees the item. The event
  // is raised even for an unlisted item, which is why the handlers test Holds first.
  if (auto it = std::find(objects.begin(), objects.end(), grabbable); it != objects.end()) objects.erase(it);
  OnRemovedItem.Raise(grabbable);
}

void GrabbablesContainer::Reflect(Engine::TypeBuilder<GrabbablesContainer>& t) {
  t.Field("detector", &GrabbablesContainer::detector);
}

BRASK_REGISTER_COMPONENT(GrabbablesDetector);
BRASK_REGISTER_COMPONENT(GrabbablesContainer);

}  // namespace Orvalis::Game::Interaction
