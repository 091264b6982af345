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
// The same holds for any FrameOwner: a plain service that a scene's container made ends with that
// container, when its scene unloads, since the services it was given end there too.
#include <coroutine>
#include <cstddef>
#include <exception>
#include <string>

#include "platform/async/IntrusiveList.h"

namespace Engine {

class Object;

namespace detail {

struct FrameNode;
struct OwnedFrameLink;
void OwnerDestroyed(IntrusiveList<OwnedFrameLink>& frames) noexcept;

// Links a frame into the list of frames its object owns.
struct OwnedFrameLink : ListNode {
  FrameNode* frame = nullptr;
};

// What coroutine frames can belong to: a frame that keeps its owner alive (a member coroutine)
// is destroyed, never resumed, once its owner has ended. Engine objects end when destroyed; the
// plain services a container makes end with their container.
class FrameOwner {
 public:
  FrameOwner() = default;
  FrameOwner(const FrameOwner&) = delete;
  FrameOwner& operator=(const FrameOwner&) = delete;
  virtual ~FrameOwner() = default;  // polymorphic, so a log line can name what owned a frame

  bool FramesEnded() const noexcept { return framesEnded; }

 protected:
  // Hands its suspended frames over for destruction; frames made later are never resumed either.
  void EndFrames() noexcept {
    framesEnded = true;
    if (!frames.Empty()) OwnerDestroyed(frames);
  }

 private:
  friend void AttachToOwner(FrameNode& frame, const FrameOwner& owner) noexcept;
  friend void EndOwnedFrames(FrameOwner& owner) noexcept;
  mutable IntrusiveList<OwnedFrameLink> frames;
  bool framesEnded = false;
};

// Ends a service's frames from outside it (the container that made it).
void EndOwnedFrames(FrameOwner& owner) noexcept;

// Base of every Task promise: links the frame into the registry for as long as it lives.
struct FrameNode : ListNode {
  FrameNode() noexcept;
  ~FrameNode();
  FrameNode(const FrameNode&) = delete;
  FrameNode& operator=(const FrameNode&) = delete;

  std::coroutine_handle<> handle;
  bool destroying = false;  // set before destroy(), so cascades never destroy a frame twice
  const FrameOwner* owner = nullptr;  // kept alive by the frame; it must not resume once ended
  OwnedFrameLink ownerLink;       // in the owner's list, or the list of frames to destroy
};

// Destroys the frame unless it is already being destroyed.
void DestroyFrame(FrameNode* frame) noexcept;
// Resumes the frame, or destroys it when its owner has been destroyed. An exception escaping the
// coroutine goes to the developer log.
void ResumeFrame(FrameNode* frame) noexcept;
// Makes `owner` (which the frame keeps alive) the frame's owner.
void AttachToOwner(FrameNode& frame, const FrameOwner& owner) noexcept;
// For log lines: " of <type> on '<object>'" for a frame's owner ("" for none), and what() of a failure.
std::string DescribeTaskOwner(const FrameOwner* owner);
std::string DescribeException(const std::exception_ptr& failure);

}  // namespace detail

class TaskRuntime {
 public:
  static size_t LiveFrameCount() noexcept;
  // Destroys every live frame, repeating until none is left.
  static void DestroyAllSuspended() noexcept;
  // Destroys the frames whose owners (objects, services) have ended (from outside any coroutine).
  static void DestroyFramesOfDestroyedObjects() noexcept;
};

}  // namespace Engine
