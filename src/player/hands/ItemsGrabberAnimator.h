#pragma once
// Arms with authored animations: "Take" for a grab, whose animation event GrabItem puts the item
// in the hand (attached hidden, shown once the grab clip's length has passed), "DropItem" for a
// drop, whose event DropItem lets it go, and "None" for empty hands. An item with an arms override
// gets it as the arms' controller; one without keeps the current controller, with a warning.
#include <memory>

#include "platform/core/Ref.h"
#include "player/hands/ItemsGrabberAbstractAnimator.h"

namespace Engine {
class AnimationClip;
class Animator;
class AnimatorOverrideController;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace Engine
namespace Orvalis::Utils {
class ITimeAdapter;
}

namespace Orvalis::Game::Player {

class ItemsGrabberAnimator final : public ItemsGrabberAbstractAnimator {
 public:
  Engine::Task<> DoDropAnimation(Engine::CancellationToken token) override;
  Engine::Task<> DoGrabAnimation(Interaction::IGrabbable* item, Engine::CancellationToken token) override;
  void DoIdle() override;
  void ShowItem() override;

  // Targets of the animation events.
  void GrabItem();
  void DropItem();
  void OverrideAnimator(Engine::AnimatorOverrideController* controller);

  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<ItemsGrabberAnimator>& t);

 protected:
  void Start() override;

 private:
  Engine::Ref<Engine::Animator> animator;
  std::shared_ptr<Engine::AnimatorOverrideController> animatorOverrideController;
  std::shared_ptr<Engine::AnimationClip> grabClip;
  Engine::Ref<Engine::Transform> playerHandTransform;
  Utils::ITimeAdapter* timeAdapter = nullptr;  // injected
  Engine::Ref<Interaction::IGrabbable> currentItem;
};

}  // namespace Orvalis::Game::Player
