#pragma once
// Items put into the world at the right moment: spawned when their object is used, when a
// checkable event is achieved, or at one of several random spots on start; moved into a chosen
// locker; collectables pulled to the player on touch; loose objects thrown off when something of
// a tag comes in. A spawner asks the IAppearItemSource on its own object for the item.
//
// Placement of the spawners with a spawn point: without `spawnPoint`, or with
// `spawnInProceduralPoint`, the item goes 0.5 above the spawner and keeps its rotation; otherwise
// it takes the spawn point's position and rotation.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/async/Task.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/tween/Ease.h"
#include "responses/OnInteract.h"

namespace Engine {
template <class T>
class TypeBuilder;
class Collider;
class GameObject;
class Transform;
}  // namespace Engine
namespace Orvalis::CheckableEvents {
class ICheckableEventsProvider;
}
namespace Orvalis::Utils {
class ITimeAdapter;
}
namespace Orvalis::Game::Audio {
class IAudioProvider;
}
namespace Orvalis::Game::Interaction {
class AppearItemSource;
class IAppearItemSource;
}  // namespace Orvalis::Game::Interaction

namespace Orvalis::Game::Environment {

// As an interaction response: after `spawnDelay` seconds of game time the item appears (under
// `spawnInsideTransform` when set), placed, with its body's kinematic state set; the spawner's
// own object is then deactivated when `disableObject` is set. The interaction waits for it.
class SpawnItemOnInteract final : public Interaction::OnInteract {
 public:
  Engine::Task<> DoOnInteract(Engine::CancellationToken token) override;

  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<SpawnItemOnInteract>& t);

 protected:
  void Awake() override;

 private:
  bool spawnInProceduralPoint = false;                  // authored
  Engine::Ref<Engine::Transform> spawnPoint;            // authored
  Engine::Ref<Engine::Transform> spawnInsideTransform;  // authored
  float spawnDelay = 0.0f;                              // authored, seconds
  Interaction::IAppearItemSource* appearItemSource = nullptr;  // on its object
  bool disableObject = false;                           // authored
  bool setKinematicOfItemTo = false;                    // authored
  Utils::ITimeAdapter* timeAdapter = nullptr;           // injected
};

// On every achievement of `eventToCheckName` the item appears, placed; no delay, no parenting.
class SpawnItemOnAchieveEvent final : public Engine::Component {
 public:
  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<SpawnItemOnAchieveEvent>& t);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Spawn();

  bool spawnInProceduralPoint = false;        // authored
  Engine::Ref<Engine::Transform> spawnPoint;  // authored
  Interaction::IAppearItemSource* appearItemSource = nullptr;  // on its object
  bool disableObject = false;                 // authored
  std::string eventToCheckName;               // authored
  CheckableEvents::ICheckableEventsProvider* checkableEventsProvider = nullptr;  // injected
  Engine::Subscription onAchieve;
};

// When it wakes, after `spawnDelay` seconds of game time, the item appears at one of
// `availablePositions` drawn at random, whose marker object is deactivated. An empty list is
// reported and spawns nothing.
class SpawnItemOnRandomPositionOnStart final : public Engine::Component {
 public:
  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<SpawnItemOnRandomPositionOnStart>& t);

 protected:
  void Awake() override;

 private:
  Engine::Task<> SpawnLater();

  float spawnDelay = 0.0f;                                   // authored, seconds
  Interaction::IAppearItemSource* appearItemSource = nullptr;  // on its object
  bool disableObject = false;                                // authored
  bool setKinematicOfItemTo = false;                         // authored
  std::vector<Engine::Ref<Engine::Transform>> availablePositions;  // authored
  Utils::ITimeAdapter* timeAdapter = nullptr;                // injected
};

// When the player touches it, its collider goes off and it flies in 0.25 s to the player's x and
// z at its own height (easing `takeEaseAnimation`), then its ICollectable is collected.
class CollectOnTriggerEnter final : public Engine::Component {
 public:
  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<CollectOnTriggerEnter>& t);

 protected:
  void OnEnable() override;
  void OnTriggerEnter(Engine::Collider& other) override;

 private:
  Engine::Task<> Collect(glm::vec3 playerPosition);

  Engine::Ease takeEaseAnimation = Engine::Ease::OutQuad;  // authored
  std::string audioName;                                   // authored
  Audio::IAudioProvider* audioProvider = nullptr;          // injected
};

// One object to throw and the force it gets.
struct ObjectTransformToMove {
  Engine::Ref<Engine::GameObject> objectToMove;
  glm::vec3 force{0.0f};
  static void Reflect(Engine::TypeBuilder<ObjectTransformToMove>& t);
};

// On every entry of a collider tagged `otherTag`, each object of the list in order gets a
// simulated body, its force for one physics step, and a 2 s turn to random whole angles (0 to
// 179 degrees on each axis).
class ThrowObjectsOnTriggerEnter final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<ThrowObjectsOnTriggerEnter>& t);

 protected:
  void OnTriggerEnter(Engine::Collider& other) override;

 private:
  std::string otherTag;                              // authored
  std::vector<ObjectTransformToMove> objectsToThrow;  // authored
};

}  // namespace Orvalis::Game::Environment

// Places its source's item at `transformToMoveItem` at once; a puzzle calls it on the locker it
// chose.
class MoveItemToThisTransfom final : public Engine::Component {
 public:
  void MoveItem();
  Engine::Transform* TransformToMoveItem() const { return transformToMoveItem.Get(); }

  static void Reflect(Engine::TypeBuilder<MoveItemToThisTransfom>& t);

 private:
  Engine::Ref<Engine::Transform> transformToMoveItem;                         // authored
  Engine::Ref<Orvalis::Game::Interaction::AppearItemSource> appearItemSource;  // authored
};
