#pragma once
// The carriable part of an item. ItemToHand parents the item to the hand, makes it kinematic and
// its colliders triggers, moves it to its grab pose (or at once, deactivated) and then runs its grab
// responses; Drop frees it below the release point, solid and dynamic, pushed along the direction,
// and runs its drop responses. Without a grab pose the move is refused with an error.
#include <memory>
#include <string>

#include "interaction/items/IGrabbable.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Engine {
class DataAsset;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Orvalis::Game::Interaction {

class Grabbable : public Engine::Component, public IGrabbable {
 public:
  static void Reflect(Engine::TypeBuilder<Grabbable>& t);

  Orvalis::Scriptables::Items::IItemData* ItemData() const override;
  const std::string& ItemIdentifier() const override;
  Engine::Transform* ItemTransform() const override { return itemTransform.Get(); }
  void SetItemTransform(Engine::Transform* value) override { itemTransform = value; }
  Engine::Transform* OffsetOnGrab() const override { return offsetOnGrab.Get(); }
  void SetOffsetOnGrab(Engine::Transform* value) override { offsetOnGrab = value; }
  Engine::AnimatorOverrideController* ItemAnimator() const override;
  // The arms animation override used while carried (a crafted item's leading part sets it).
  void SetItemAnimator(std::shared_ptr<Engine::DataAsset> value) { itemAnimator = std::move(value); }
  bool CanDrop() const override { return canDrop; }
  Engine::Task<> ItemToHand(Engine::Transform* hand, bool inactiveOnGrab, Engine::CancellationToken token) override;
  void Drop(Engine::Transform* releaseTransform, glm::vec3 direction) override;
  void Hide() override;
  void Show() override;

  virtual bool CanGrab() const { return true; }

 protected:
  void Awake() override;

 private:
  void SetCollidersTrigger(bool trigger);

  // Authored fields.
  std::shared_ptr<Engine::DataAsset> itemAsset;
  Engine::Ref<Engine::Transform> itemTransform;
  Engine::Ref<Engine::Transform> offsetOnGrab;
  float dropForce = 2.0f;
  bool canDrop = true;
  std::shared_ptr<Engine::DataAsset> itemAnimator;
  float itemToHandTime = 0.25f;
};

}  // namespace Orvalis::Game::Interaction
