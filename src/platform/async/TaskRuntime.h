#pragma once
// Registry of every live Task coroutine frame (main thread only). A frame that can never resume
// would otherwise leak, so the frame loop's shutdown and test teardowns call
// DestroyAllSuspended(), which destroys every remaining frame; destruction cascades to the frames
// awaiting them and runs destructors only, never user code past a suspension point.
// Call it from outside any coroutine: a frame that is running cannot be destroyed.
#include <coroutine>
#include <cstddef>

#include "platform/async/IntrusiveList.h"

namespace Engine {

namespace detail {

// Base of every Task promise: links the frame into the registry for as long as it lives.
struct FrameNode : ListNode {
  FrameNode() noexcept;
  ~FrameNode();
  FrameNode(const FrameNode&) = delete;
  FrameNode& operator=(const FrameNode&) = delete;

  std::coroutine_handle<> handle;
  bool destroying = false;  // set before destroy(), so cascades never destroy a frame twice
};

// Destroys the frame unless it is already being destroyed.
void DestroyFrame(FrameNode* frame) noexcept;

}  // namespace detail

class TaskRuntime {
 public:
  static size_t LiveFrameCount() noexcept;
  // Destroys every live frame, repeating until none is left.
  static void DestroyAllSuspended() noexcept;
};

}  // namespace Engine
