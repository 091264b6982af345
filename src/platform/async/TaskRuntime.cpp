/*
 * Keeps a per-thread registry of coroutine frames and decides whether a suspended frame is resumed
 * or destroyed. A frame joins the registry on construction and leaves it on destruction; one with
 * an owner is also linked into that owner's list, which is moved to the doomed list when the owner
 * ends. ResumeFrame checks for that end first, and the sweeps at the bottom destroy frames that
 * nothing resumed.
 */
#include "platform/async/TaskRuntime.h"

#include <exception>
#include <string>

#include "platform/core/CallbackGuard.h"
#include "platform/core/Debug.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace Engine {
namespace detail {
namespace {

struct Registry {
  IntrusiveList<FrameNode> frames;
  size_t count = 0;
  IntrusiveList<OwnedFrameLink> doomed;  // frames of destroyed objects, to destroy
};

// Per thread, so a frame has to die on the thread that created it: elsewhere the wrong count would
// be decremented.
Registry& Frames() {
  thread_local Registry registry;
  return registry;
}

}  // namespace

FrameNode::FrameNode() noexcept {
  Registry& registry = Frames();
  registry.frames.PushBack(this);
  ++registry.count;
}

FrameNode::~FrameNode() {
  // The registry list detaches its remaining nodes when it dies; such a frame must not touch the
  // count.
  if (!Linked()) return;
  Unlink();
  --Frames().count;
}

void DestroyFrame(FrameNode* frame) noexcept {
  if (frame->destroying) return;
  frame->destroying = true;
  frame->handle.destroy();
}

std::string DescribeTaskOwner(const FrameOwner* owner) {
  if (!owner) return {};
  if (const auto* component = dynamic_cast<const Component*>(owner)) {
    const std::string_view type = component->TypeName();
    return " of " + (type.empty() ? std::string("a component") : std::string(type)) + " on '" + component->Name() + "'";
  }
  if (const auto* object = dynamic_cast<const GameObject*>(owner)) return " of '" + object->Name() + "'";
  if (dynamic_cast<const Object*>(owner)) return {};
  return " of " + DemangledName(typeid(*owner));  // a service
}

std::string DescribeException(const std::exception_ptr& failure) {
  try {
    // Needs a non-null failure, since rethrowing a null exception_ptr is undefined.
    std::rethrow_exception(failure);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
  }
  return "unknown exception";
}

void ResumeFrame(FrameNode* frame) noexcept {
  if (frame->owner && frame->owner->FramesEnded()) {
    DestroyFrame(frame);
    return;
  }
  const FrameOwner* owner = frame->owner;
  try {
    frame->handle.resume();
  } catch (...) {
    // A task keeps its own failures; this is only what escapes a resumption itself.
    Debug::LogError("Unhandled exception in a task continuation" + DescribeTaskOwner(owner) + ": " +
                    DescribeException(std::current_exception()));
  }
}

void AttachToOwner(FrameNode& frame, const FrameOwner& owner) noexcept {
  frame.owner = &owner;
  frame.ownerLink.frame = &frame;
  // An ended owner has already handed its list over, so a late frame goes straight to the doomed
  // list for the next sweep.
  if (owner.FramesEnded()) Frames().doomed.PushBack(&frame.ownerLink);
  else owner.frames.PushBack(&frame.ownerLink);
}

void EndOwnedFrames(FrameOwner& owner) noexcept { owner.EndFrames(); }

void OwnerDestroyed(IntrusiveList<OwnedFrameLink>& frames) noexcept { Frames().doomed.SpliceBack(frames); }

}  // namespace detail

size_t TaskRuntime::LiveFrameCount() noexcept { return detail::Frames().count; }

void TaskRuntime::DestroyFramesOfDestroyedObjects() noexcept {
  // Destroying one can destroy others (their links unlink): always take the current front.
  while (detail::OwnedFrameLink* link = detail::Frames().doomed.PopFront()) detail::DestroyFrame(link->frame);
}

void TaskRuntime::DestroyAllSuspended() noexcept {
  auto& frames = detail::Frames().frames;
  // Destroying a frame abandons its task, which destroys the awaiting frames too, so each search
  // restarts at the head. If B awaits A, destroying A removes both before the next search.
  for (;;) {
    // Frames already being destroyed further up the stack finish by themselves.
    detail::FrameNode* victim = frames.FindFirst([](detail::FrameNode* f) { return !f->destroying; });
    if (!victim) return;
    detail::DestroyFrame(victim);
  }
}

}  // namespace Engine
