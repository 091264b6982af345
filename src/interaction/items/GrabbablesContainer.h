#pragma once
// The carried items lying inside a trigger volume (a shelf, a box, a scale), for puzzles that check
// what was put there. The detector reports grabbables entering (found on the collider's object or
// its parents) and leaving (the collider's own object only); the container keeps the set, and the
// player taking an item counts as removing it even while it is still inside.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace Engine {
template <class T>
class TypeBuilder;
}
namespace Orvalis::Game::Player {
class IItemsGrabber;
}

namespace Orvalis::Game::Interaction {

class IGrabbable;

class GrabbablesDetector final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<GrabbablesDetector>&) {}

  Engine::Event<IGrabbable*> OnObjectDetected;
  Engine::Event<IGrabbable*> OnObjectUndetected;
  void OnDetectObject(IGrabbable* grabbable) { OnObjectDetected.Raise(grabbable); }
  void OnUndetectObject(IGrabbable* grabbable) { OnObjectUndetected.Raise(grabbable); }

  void OnTriggerEnter(Engine::Collider& other) override;
  void OnTriggerExit(Engine::Collider& other) override;
};

class GrabbablesContainer final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<GrabbablesContainer>& t);
  void Inject(Engine::Resolver& resolver) override;

  const std::vector<IGrabbable*>& Objects() const { return objects; }
  // Neither checks membership.
  void Add(IGrabbable* grabbable);
  void Remove(IGrabbable* grabbable);
  Engine::Event<IGrabbable*> OnAddedItem;
  Engine::Event<IGrabbable*> OnRemovedItem;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  bool Holds(IGrabbable* grabbable) const;

  Engine::Ref<GrabbablesDetector> detector;
  Player::IItemsGrabber* itemsGrabber = nullptr;  // the player's, injected
  std::vector<IGrabbable*> objects;
  Engine::Subscription onDetected;
  Engine::Subscription onUndetected;
  Engine::Subscription onGrabbed;
};

}  // namespace Orvalis::Game::Interaction
