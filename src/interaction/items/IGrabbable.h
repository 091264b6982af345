#pragma once
// The carriable part of an item: the player's hands move it into the hand, drop it and hide or show
// it, and it switches its physics between held and free and starts its grab and drop responses.
#include <string>

#include <glm/glm.hpp>

#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/core/Event.h"

namespace Engine {
class AnimatorOverrideController;
class Transform;
}  // namespace Engine
namespace Orvalis::Scriptables::Items {
class IItemData;
}

namespace Orvalis::Game::Interaction {

class IGrabbable {
 public:
  virtual ~IGrabbable() = default;

  // Null when the item has no data asset.
  virtual Orvalis::Scriptables::Items::IItemData* ItemData() const = 0;
  // The item asset's name, or "unnamed"; what recipes, conditions and buttons compare.
  virtual const std::string& ItemIdentifier() const = 0;
  // The item's root: its object is the one moved between layers, activated and deactivated.
  virtual Engine::Transform* ItemTransform() const = 0;
  virtual void SetItemTransform(Engine::Transform* value) = 0;
  // The pose the item takes relative to the hand.
  virtual Engine::Transform* OffsetOnGrab() const = 0;
  virtual void SetOffsetOnGrab(Engine::Transform* value) = 0;
  // The arms' animation override while it is carried; null for none.
  virtual Engine::AnimatorOverrideController* ItemAnimator() const = 0;
  Engine::Event<> OnGrab;
  Engine::Event<> OnDrop;
  // Whether the player may drop it once carried.
  virtual bool CanDrop() const = 0;
  // With inactiveOnGrab the item takes its pose at once and its object is deactivated; otherwise it
  // moves there over its own time. Then OnGrab and the grab responses.
  virtual Engine::Task<> ItemToHand(Engine::Transform* hand, bool inactiveOnGrab,
                                    Engine::CancellationToken token) = 0;
  // Frees the item below the release transform and pushes it along the direction.
  virtual void Drop(Engine::Transform* releaseTransform, glm::vec3 direction) = 0;
  // Only tell the grab responses; the item's state is left alone.
  virtual void Hide() = 0;
  virtual void Show() = 0;
};

}  // namespace Orvalis::Game::Interaction
