#pragma once
// Interaction responses that handle items when an object is used. Those that work on the carried
// item do nothing with empty hands. Only the grabbing and moving ones wait (for the grabs, the
// drop and the tween, with the interaction's token); the others complete at once.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "responses/OnInteract.h"

namespace Engine {
class Collider;
class DataAsset;
class Transform;
}  // namespace Engine
namespace Orvalis::Game::Player {
class IPlayer;
}
namespace Orvalis::Game::Scene::Spawn {
class IItemsFacade;
}

namespace Orvalis::Game::Interaction {

class Grabbable;
class GrabbablesContainer;
class IAppearItemSource;
class IFillable;
class InteractableProviderBase;
class IInteractableProvider;

// Shows the source's item at `spawnPoint`, or 0.5 above itself without one (or with
// `spawnInProceduralPoint`), keeping the item's rotation then; with `disableObject` its own object
// switches off. The first item source of its own object replaces the authored one.
class AppearItemOnInteract final : public OnInteract {
 public:
  static void Reflect(Engine::TypeBuilder<AppearItemOnInteract>& t);
  Engine::Task<> DoOnInteract(Engine::CancellationToken token) override;
  Engine::Transform* ItemSpawnTransform() const { return spawnPoint.Get(); }

 protected:
  void Awake() override;

 private:
  bool spawnInProceduralPoint = false;
  Engine::Ref<Engine::Transform> spawnPoint;
  Engine::Ref<IAppearItemSource> appearItemSource;
  bool disableObject = false;
};

// Shows the source's item where the interactable named by `interactableProvider` stands.
class SpawnItemOnInteractableOnInteract final : public OnInteract {
 public:
  static void Reflect(Engine::TypeBuilder<SpawnItemOnInteractableOnInteract>& t);
  Engine::Task<> DoOnInteract(Engine::CancellationToken token) override;
  IInteractableProvider* InteractableProvider() const;

 protected:
  void Start() override;

 private:
  Engine::Ref<IAppearItemSource> appearItemSource;
  Engine::Ref<InteractableProviderBase> interactableProvider;
};

// Hands the player, one after another in list order, every listed grabbable lying inside the
// bounds of `triggerToCheck` (each grab drops the one before), re-enabling its interactable.
class GrabGrabbableInsideTriggerOnInteract final : public OnInteract {
 public:
  static void Reflect(Engine::TypeBuilder<GrabGrabbableInsideTriggerOnInteract>& t);
  void Inject(Engine::Resolver& resolver) override;
  Engine::Task<> DoOnInteract(Engine::CancellationToken token) override;

 private:
  std::vector<Engine::Ref<Grabbable>> grabbablesToCheck;
  Engine::Ref<Engine::Collider> triggerToCheck;
  Player::IPlayer* player = nullptr;  // injected
};

// Drops the carried item, makes it unusable (with `disableGrabbable`), fails the event its
// GrabbableFailCheckableEventOnInteractWith names, and moves it, kinematic and a child of
// `moveToTransform`, to that transform's place in `moveTime` while it turns to its rotation in
// `rotateTime`.
class MoveToPositionCurrentGrabbableOnInteract final : public OnInteract {
 public:
  static void Reflect(Engine::TypeBuilder<MoveToPositionCurrentGrabbableOnInteract>& t);
  void Inject(Engine::Resolver& resolver) override;
  Engine::Task<> DoOnInteract(Engine::CancellationToken token) override;

 private:
  Engine::Ref<Engine::Transform> moveToTransform;
  float moveTime = 0.5f;
  float rotateTime = 0.3f;
  bool disableGrabbable = true;
  Player::IPlayer* player = nullptr;  // injected
};

// Takes the carried item from the hands (consuming it when it can be) and leaves it at
// `placePosition`, visible and no longer usable. Without a place it reports and does nothing.
class PlaceGrabableItemAndDisableInteractionOnInteract final : public OnInteract {
 public:
  static void Reflect(Engine::TypeBuilder<PlaceGrabableItemAndDisableInteractionOnInteract>& t);
  void Inject(Engine::Resolver& resolver) override;
  Engine::Task<> DoOnInteract(Engine::CancellationToken token) override;

 private:
  Engine::Ref<Engine::Transform> placePosition;
  Player::IPlayer* player = nullptr;  // injected
};

// Consumes the carried item when it can be consumed; with `consumeOnce` it then removes itself.
class ConsumeCurrentGrabbableOnInteract final : public OnInteract {
 public:
  static void Reflect(Engine::TypeBuilder<ConsumeCurrentGrabbableOnInteract>& t);
  void Inject(Engine::Resolver& resolver) override;
  Engine::Task<> DoOnInteract(Engine::CancellationToken token) override;

 private:
  bool consumeOnce = false;
  Player::IPlayer* player = nullptr;  // injected
};

// Consumes every consumable grabbable lying in `container`, in its order.
class ConsumeGrabbablesContainerOnInteract final : public OnInteract {
 public:
  static void Reflect(Engine::TypeBuilder<ConsumeGrabbablesContainerOnInteract>& t);
  Engine::Task<> DoOnInteract(Engine::CancellationToken token) override;

 private:
  Engine::Ref<GrabbablesContainer> container;
};

// Fills the first reserve copy of the item of `fillableAsset` with `fillEventName`; without one it
// reports and does nothing.
class FillOnInteract final : public OnInteract {
 public:
  static void Reflect(Engine::TypeBuilder<FillOnInteract>& t);
  void Inject(Engine::Resolver& resolver) override;
  Engine::Task<> DoOnInteract(Engine::CancellationToken token) override;

 private:
  std::shared_ptr<Engine::DataAsset> fillableAsset;
  std::string fillEventName;
  Scene::Spawn::IItemsFacade* itemsFacade = nullptr;  // injected
  IFillable* fillable = nullptr;
};

// The hands let the carried item go as consumed: dropped, switched off, hands empty.
class DropAndDeactivateOnInteract final : public OnInteract {
 public:
  static void Reflect(Engine::TypeBuilder<DropAndDeactivateOnInteract>&) {}
  void Inject(Engine::Resolver& resolver) override;
  Engine::Task<> DoOnInteract(Engine::CancellationToken token) override;

 private:
  Player::IPlayer* player = nullptr;  // injected
};

// Swaps the carried item to its replaced look (the IReplaceable on the item's object); nothing
// with empty hands or an item that cannot be replaced.
class ReplaceMeshOnInteract final : public OnInteract {
 public:
  static void Reflect(Engine::TypeBuilder<ReplaceMeshOnInteract>&) {}
  void Inject(Engine::Resolver& resolver) override;
  Engine::Task<> DoOnInteract(Engine::CancellationToken token) override;

 private:
  Player::IPlayer* player = nullptr;  // injected
};

}  // namespace Orvalis::Game::Interaction
