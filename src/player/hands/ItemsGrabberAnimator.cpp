/*
 * Drives the arms' Animator and turns the clips' events into the signals and item calls of a grab
 * or drop. DoGrabAnimation stores the item first, because GrabItem and ShowItem read it back from
 * currentItem instead of receiving it. The event and the delay run independently: the event
 * attaches the item, and the end of the delay makes it visible. In a drop, the event only raises
 * OnDropItem, which leaves the letting go to its listeners.
 */
#include "player/hands/ItemsGrabberAnimator.h"

#include "core/utils/ITimeAdapter.h"
#include "core/utils/Milliseconds.h"
#include "interaction/items/IGrabbable.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimationEvents.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorOverrideController.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"

namespace Orvalis::Game::Player {

void ItemsGrabberAnimator::Inject(Engine::Resolver& resolver) { timeAdapter = &resolver.Resolve<Utils::ITimeAdapter>(); }

void ItemsGrabberAnimator::Start() {
  if (!animator) return;
  animatorOverrideController = Engine::AnimatorOverrideController::Make(animator->runtimeAnimatorController());
  animator->SetRuntimeAnimatorController(animatorOverrideController);
}

void ItemsGrabberAnimator::OverrideAnimator(Engine::AnimatorOverrideController* controller) {
  if (!animator || !controller) return;
  // The raw pointer is turned back into shared ownership through the controller's own control
  // block, as a new shared_ptr would delete it twice. A controller that no shared_ptr owns locks
  // to null, and the current one stays.
  auto shared = std::dynamic_pointer_cast<Engine::RuntimeAnimatorController>(controller->weak_from_this().lock());
  if (shared) animator->SetRuntimeAnimatorController(std::move(shared));
}

Engine::Task<> ItemsGrabberAnimator::DoGrabAnimation(Interaction::IGrabbable* item, Engine::CancellationToken token) {
  if (item && item->ItemAnimator())
    OverrideAnimator(item->ItemAnimator());
  else
    Engine::Debug::LogWarning("Este objeto no tiene animacion de brazos asignada");
  currentItem = item;
  if (animator) animator->CrossFade("Take", 0.1f);
  // Without a grab clip the wait is 0 seconds, so the item is shown as soon as that delay
  // completes.
  const double seconds = grabClip ? grabClip->Length() : 0.0;
  try {
    co_await timeAdapter->Delay(Utils::TimeSpan(seconds), token);
  } catch (const Engine::OperationCanceled&) {
    // A cancelled wait only ends early; the grab goes on.
  }
  // The component may have been destroyed during the wait, so its members are not touched before
  // this check.
  if (IsDestroyed()) co_return;
  ShowItem();
}

void ItemsGrabberAnimator::GrabItem() {
  OnItemToHand.Raise();
  // The move runs unawaited with an empty token, so cancelling the grab does not stop an item
  // already on its way to the hand.
  if (Interaction::IGrabbable* item = currentItem.Get())
    item->ItemToHand(playerHandTransform.Get(), true, Engine::CancellationToken{}).Forget();
}

void ItemsGrabberAnimator::ShowItem() {
  Interaction::IGrabbable* item = currentItem.Get();
  if (item && item->ItemTransform()) item->ItemTransform()->gameObject().SetActive(true);
}

Engine::Task<> ItemsGrabberAnimator::DoDropAnimation(Engine::CancellationToken token) {
  int milliseconds = 0;
  if (animator) {
    animator->CrossFade("DropItem", 0.2f);
    // The state being left: the cross-fade starts with the next animator update.
    milliseconds = Utils::Milliseconds(animator->GetCurrentAnimatorStateInfo(0).length);
  }
  // Unlike the grab's wait, a cancelled one is not caught here: it passes to the caller and the
  // fade to "None" is skipped.
  co_await timeAdapter->Delay(milliseconds, token);
  if (IsDestroyed()) co_return;
  if (animator) animator->CrossFade("None", 0.0f);
}

void ItemsGrabberAnimator::DropItem() { OnDropItem.Raise(); }

void ItemsGrabberAnimator::DoIdle() {
  if (animator) animator->CrossFade("None", 0.0f);
}

void ItemsGrabberAnimator::Reflect(Engine::TypeBuilder<ItemsGrabberAnimator>& t) {
  t.Field("animator", &ItemsGrabberAnimator::animator)
      .Field("grabClip", &ItemsGrabberAnimator::grabClip)
      .Field("playerHandTransform", &ItemsGrabberAnimator::playerHandTransform);
}

BRASK_REGISTER_COMPONENT(ItemsGrabberAnimator);
// Runs during static initialization, binding the event names to the methods before any clip can
// play.
[[maybe_unused]] static const bool itemsGrabberAnimatorEvents = [] {
  Engine::AnimationEvents::Register<ItemsGrabberAnimator>("GrabItem", &ItemsGrabberAnimator::GrabItem);
  Engine::AnimationEvents::Register<ItemsGrabberAnimator>("DropItem", &ItemsGrabberAnimator::DropItem);
  return true;
}();

}  // namespace Orvalis::Game::Player
