#pragma once
// Arms without an animation: a grab moves the item into the hand over the item's own move time
// and then counts it in the hand; a drop lets it go at once.
#include "platform/core/Ref.h"
#include "player/hands/ItemsGrabberAbstractAnimator.h"

namespace Engine {
class Transform;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Orvalis::Game::Player {

class ItemsGrabberEasyAnimator final : public ItemsGrabberAbstractAnimator {
 public:
  Engine::Task<> DoDropAnimation(Engine::CancellationToken token) override;
  Engine::Task<> DoGrabAnimation(Interaction::IGrabbable* item, Engine::CancellationToken token) override;
  void DoIdle() override {}
  void ShowItem() override {}

  static void Reflect(Engine::TypeBuilder<ItemsGrabberEasyAnimator>& t);

 private:
  Engine::Ref<Engine::Transform> playerHandTransform;
};

}  // namespace Orvalis::Game::Player
