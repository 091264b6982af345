/*
 * Records the pose of each authored item once, in Awake, and writes those poses back on every
 * RestoreItems call. The second component sits on a trigger and makes that call when a collider
 * whose object has an IAI component enters it. The records are not refreshed afterwards, so
 * repeated restores lead back to the same poses.
 */
#include "world/puzzles/situations/ItemPositionRestorer.h"

#include <fmt/format.h>

#include "ai/IAI.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflection/Reflection.h"

namespace Orvalis::Game::Puzzles {

void ItemPositionRestorer::Awake() {
  for (const auto& entry : itemsToRestore) {
    Engine::GameObject* item = entry.Get();
    if (!item) continue;
    bool listed = false;
    // Each entry is compared with the records made so far, so the first mention of an object is
    // the one that counts.
    for (const Pose& pose : itemsTransformsDictionary) listed = listed || pose.item.Get() == item;
    if (listed) {
      Engine::Debug::LogWarning(
          fmt::format("{}: '{}' is listed twice in 'itemsToRestore'; it is restored once", Name(), item->Name()));
      continue;
    }
    Engine::Transform& t = item->transform();
    itemsTransformsDictionary.push_back(Pose{Engine::Ref<Engine::GameObject>(item), t.Position(), t.Rotation(),
                                             Engine::Ref<Engine::Transform>(t.Parent())});
  }
}

void ItemPositionRestorer::RestoreItems() {
  for (const Pose& pose : itemsTransformsDictionary) {
    Engine::GameObject* item = pose.item.Get();
    if (!item) continue;
    // Made kinematic before the move, so that physics forces do not push the item away from the
    // pose set below.
    if (auto* body = item->GetComponent<Engine::Rigidbody>()) body->SetIsKinematic(true);
    Engine::Transform& t = item->transform();
    // A parent destroyed since leaves the item at the root rather than under nothing.
    t.SetParent(pose.parent.Get(), true);
    // Comes after SetParent because the recorded values are in world space and must hold under
    // whichever parent the item has now.
    t.SetPositionAndRotation(pose.position, pose.rotation);
  }
}

void ItemPositionRestorer::Reflect(Engine::TypeBuilder<ItemPositionRestorer>& t) {
  t.Field("itemsToRestore", &ItemPositionRestorer::itemsToRestore);
}
BRASK_REGISTER_COMPONENT(ItemPositionRestorer);

void CallToRestorerOnEnemyTriggerEnter::OnTriggerEnter(Engine::Collider& other) {
  if (!other.gameObject().GetComponent<IA::IAI>()) return;
  if (ItemPositionRestorer* target = restorer.Get()) target->RestoreItems();
}

void CallToRestorerOnEnemyTriggerEnter::Reflect(Engine::TypeBuilder<CallToRestorerOnEnemyTriggerEnter>& t) {
  t.Field("restorer", &CallToRestorerOnEnemyTriggerEnter::restorer);
}
BRASK_REGISTER_COMPONENT(CallToRestorerOnEnemyTriggerEnter);

}  // namespace Orvalis::Game::Puzzles
