#pragma once
// Registry of every live Task coroutine frame (main thread only). A frame that can never resume
// would otherwise leak, so the frame loop's shutdown and test teardowns call
// DestroyAllSuspended(), which destroys every remaining frame; destruction cascades to the frames
// awaiting them and runs destructors only, never user code past a suspension point.
// Call it from outside any coroutine: a frame that is running cannot be destroyed.
//
// A frame whose coroutine keeps an engine object alive (a member coroutine of a component, or a
// coroutine whose first parameter is an object) belongs to that object: once the object is
// destroyed the frame is never resumed. Whatever would resume it destroys it instead, and the
// frame loop destroys the suspended frames of destroyed objects after each destroy pass and scene
// unload (DestroyFramesOfDestroyedObjects), so a wait on something that never ends is not kept.
#include <coroutine>
#include <cstddef>
#include <exception>
#include <string>

#include "platform/async/IntrusiveList.h"

namespace Engine {

class Object;

namespace detail {

struct FrameNode;

// Links a frame into the list of frames its object owns.
struct OwnedFrameLink : ListNode {
  FrameNode* frame = nullptr;
};

// Base of every Task promise: links the frame into the registry for as long as it lives.
struct FrameNode : ListNode {
  FrameNode() noexcept;
  ~FrameNode();
  FrameNode(const FrameNode&) = delete;
  FrameNode& operator=(const FrameNode&) = delete;

  std::coroutine_handle<> handle;
  bool destroying = false;  // set before destroy(), so cascades never destroy a frame twice
  const Object* owner = nullptr;  // kept alive by the frame; it must not resume once destroyed
  OwnedFrameLink ownerLink;       // in the owner's list, or the list of frames to destroy
};

// Destroys the frame unless it is already being destroyed.
void DestroyFrame(FrameNode* frame) noexcept;
// Resumes the frame, or destroys it when its owner has been destroyed. An exception escaping the
// coroutine goes to the developer log.
void ResumeFrame(FrameNode* frame) noexcept;
// Makes `owner` (which the frame keeps alive) the frame's owner.
void AttachToOwner(FrameNode& frame, const Object& owner) noexcept;
// The object died: its suspended frames are queued for destruction.
void OwnerDestroyed(IntrusiveList<OwnedFrameLink>& frames) noexcept;
// For log lines: " of <type> on '<object>'" for a frame's owner ("" for none), and what() of a failure.
std::string DescribeTaskOwner(const Object* owner);
std::string DescribeException(const std::exception_ptr& failure);

}  // namespace detail

class TaskRuntime {
 public:
  static size_t LiveFrameCount() noexcept;
  // Destroys every live frame, repeating until none is left.
  static void DestroyAllSuspended() noexcept;
  // Destroys the frames whose objects have been destroyed (from outside any coroutine).
  static void DestroyFramesOfDestroyedObjects() noexcept;
};

}  // namespace Engine
