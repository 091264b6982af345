#include "platform/async/TaskRuntime.h"

namespace Engine {
namespace detail {
namespace {

struct Registry {
  IntrusiveList<FrameNode> frames;
  size_t count = 0;
};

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
  if (!Linked()) return;
  Unlink();
  --Frames().count;
}

void DestroyFrame(FrameNode* frame) noexcept {
  if (frame->destroying) return;
  frame->destroying = true;
  frame->handle.destroy();
}

}  // namespace detail

size_t TaskRuntime::LiveFrameCount() noexcept { return detail::Frames().count; }

void TaskRuntime::DestroyAllSuspended() noexcept {
  auto& frames = detail::Frames().frames;
  for (;;) {
    // Frames already being destroyed further up the stack finish by themselves.
    detail::FrameNode* victim = frames.FindFirst([](detail::FrameNode* f) { return !f->destroying; });
    if (!victim) return;
    detail::DestroyFrame(victim);
  }
}

}  // namespace Engine
