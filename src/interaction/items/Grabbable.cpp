/*
 * Moves an item into a hand and releases it again, telling the object's responses at both ends.
 * ItemToHand parents the item, takes it out of the physics and brings it to the grab pose that was
 * authored or found in Awake; Drop undoes this and pushes the item away. The item is reached
 * through itemTransform, which may be another object than this one, while the responses are looked
 * up on this component's own object.
 */
#include "interaction/items/Grabbable.h"

#include "core/utils/extensions/DOTweenExtensions.h"
#include "interaction/ISelectable.h"
#include "interaction/items/IItemData.h"
#include "platform/animation/AnimatorOverrideController.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/level/assets/DataAsset.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflection/Reflection.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweener.h"
#include "responses/IOnDrop.h"
#include "responses/IOnGrab.h"

namespace Orvalis::Game::Interaction {

// An authored pose wins over the search. Otherwise the first direct child of the item named
// "GrabTransform" is used; deeper descendants aren't searched.
void Grabbable::Awake() {
  if (offsetOnGrab || !itemTransform) return;
  Engine::Transform* item = itemTransform.Get();
  for (size_t i = 0; i < item->ChildCount(); ++i)
    if (item->GetChild(i)->gameObject().Name() == "GrabTransform") {
      offsetOnGrab = item->GetChild(i);
      return;
    }
}

// Gives null both without an asset and with one of another type, so callers have to check the
// result.
Orvalis::Scriptables::Items::IItemData* Grabbable::ItemData() const {
  return dynamic_cast<Orvalis::Scriptables::Items::IItemData*>(itemAsset.get());
}

const std::string& Grabbable::ItemIdentifier() const {
  // Static, because the function returns a reference that must stay valid after the call.
  static const std::string unnamed = "unnamed";
  auto* data = ItemData();
  return data ? data->Name() : unnamed;
}

Engine::AnimatorOverrideController* Grabbable::ItemAnimator() const {
  return dynamic_cast<Engine::AnimatorOverrideController*>(itemAnimator.get());
}

// Covers the item's own collider and those the selectable beside this component lists. A collider
// found in both is just set twice to the same value.
void Grabbable::SetCollidersTrigger(bool trigger) {
  Engine::Transform* item = itemTransform.Get();
  if (item)
    if (auto* collider = item->gameObject().GetComponent<Engine::Collider>()) collider->SetIsTrigger(trigger);
  if (auto* selectable = GetComponent<ISelectable>())
    for (Engine::Collider* collider : selectable->Collider()) collider->SetIsTrigger(trigger);
}

Engine::Task<> Grabbable::ItemToHand(Engine::Transform* hand, bool inactiveOnGrab, Engine::CancellationToken token) {
  Engine::Transform* item = itemTransform.Get();
  if (!item) co_return;
  // Comes before the placing, since the pose values below are read as local to the hand.
  item->SetParent(hand, true);
  // A kinematic body isn't moved by gravity or contacts, which would otherwise pull the item away
  // from the hand.
  if (auto* body = item->gameObject().GetComponent<Engine::Rigidbody>()) body->SetIsKinematic(true);
  SetCollidersTrigger(true);
  Engine::Transform* pose = offsetOnGrab.Get();
  // Without a pose the grab stops here: the item is already parented, kinematic and a trigger, but
  // neither OnGrab nor the responses run.
  if (!pose) {
    Engine::Debug::LogError("Grab Transform no existe...");
    co_return;
  }
  if (inactiveOnGrab) {
    // The pose's own local offset becomes the item's offset from the hand: (0, 0.1, 0) puts the
    // item 0.1 along the hand's y axis. An item about to be hidden gets there at once, without a
    // tween.
    item->SetLocalPosition(pose->LocalPosition());
    item->SetLocalRotation(pose->LocalRotation());
    item->gameObject().SetActive(false);
  } else {
    auto sequence = Engine::Sequence::Create();
    sequence->Append(Engine::DOLocalMove(*item, pose->LocalPosition(), itemToHandTime)->Handle());
    // Joined so that the turn runs during the move and both take itemToHandTime.
    sequence->Join(Engine::DOLocalRotateQuaternion(*item, pose->LocalRotation(), itemToHandTime));
    Engine::TweenHandle move = sequence;
    co_await Utils::Extensions::DOTweenExtensions::DOAsync(move, token);
  }
  // Reached after the tween has been awaited, so listeners are told once the item is in place. The
  // event goes first, then the responses.
  OnGrab.Raise();
  for (IOnGrab* response : gameObject().GetComponents<IOnGrab>()) response->DoOnGrab();
}

void Grabbable::Drop(Engine::Transform* releaseTransform, glm::vec3 direction) {
  Engine::Transform* item = itemTransform.Get();
  if (item) {
    Engine::GameObject& object = item->gameObject();
    // Brings back an item that was grabbed with inactiveOnGrab, before its body gets a force.
    if (!object.ActiveInHierarchy()) object.SetActive(true);
    SetCollidersTrigger(false);
    if (auto* body = object.GetComponent<Engine::Rigidbody>(); body && releaseTransform) {
      // Has to precede AddForce, because a kinematic body doesn't react to forces. Without a body
      // or a release transform the item is only detached, with no push.
      body->SetIsKinematic(false);
      // Starts slightly below the release point: from (0, 1.5, 0) with an upright transform the
      // item leaves at y = 1.45.
      item->SetPosition(releaseTransform->Position() - 0.05f * releaseTransform->Up());
      // An impulse is divided by the mass: a direction of length 1 with a dropForce of 6 gives a 2
      // kg body 3 m/s.
      body->AddForce(direction * dropForce, Engine::ForceMode::Impulse);
    }
    item->SetParent(nullptr, true);
  }
  // Runs even without an item, so listeners hear of each drop.
  OnDrop.Raise();
  for (IOnDrop* response : gameObject().GetComponents<IOnDrop>()) response->DoOnDrop();
}

// Only passes the call to the grab responses; the item's active state isn't changed here.
void Grabbable::Hide() {
  for (IOnGrab* response : gameObject().GetComponents<IOnGrab>()) response->DoOnHide();
}

void Grabbable::Show() {
  for (IOnGrab* response : gameObject().GetComponents<IOnGrab>()) response->DoOnShow();
}

void Grabbable::Reflect(Engine::TypeBuilder<Grabbable>& t) {
  t.Field("itemAsset", &Grabbable::itemAsset)
      .Field("itemTransform", &Grabbable::itemTransform)
      .Field("offsetOnGrab", &Grabbable::offsetOnGrab)
      .Field("dropForce", &Grabbable::dropForce)
      .Field("canDrop", &Grabbable::canDrop)
      .Field("itemAnimator", &Grabbable::itemAnimator)
      .Field("itemToHandTime", &Grabbable::itemToHandTime);
}

BRASK_REGISTER_COMPONENT(Grabbable);

}  // namespace Orvalis::Game::Interaction
