/*
 * Keeps the list of registered players and advances them once per frame. Each player stores its
 * system and its slot number, so removal finds the slot directly. Removal only empties the slot,
 * which keeps the other indexes valid during a frame, and FrameUpdate closes the gaps at its end.
 */
#include "platform/video/VideoSystem.h"

#include <stdexcept>

#include "platform/video/VideoPlayer.h"

namespace Engine {

VideoSystem::VideoSystem(Runtime& owner) : runtime(owner) {
  if (runtime.FindSystem<VideoSystem>()) throw std::logic_error("VideoSystem: the runtime already has one");
  runtime.AddSystem(*this);
}

VideoSystem::~VideoSystem() {
  runtime.RemoveSystem(*this);
  // Players may outlive the system; clearing their link keeps their later Remove calls from
  // reaching it.
  for (VideoPlayer* p : players)
    if (p) {
      p->system = nullptr;
      p->systemIndex = -1;
    }
}

VideoSystem* VideoSystem::Find() {
  return Runtime::HasCurrent() ? Runtime::Current().FindSystem<VideoSystem>() : nullptr;
}

void VideoSystem::Add(VideoPlayer& p) {
  if (p.system == this) return;
  p.system = this;
  p.systemIndex = static_cast<int>(players.size());
  players.push_back(&p);
}

void VideoSystem::Remove(VideoPlayer& p) {
  if (p.system != this) return;
  players[static_cast<size_t>(p.systemIndex)] = nullptr;
  ++holes;
  p.system = nullptr;
  p.systemIndex = -1;
}

void VideoSystem::FrameUpdate() {
  const double delta = runtime.Clock().unscaledDeltaTime;
  // Handlers may enable or disable players: those added now wait for the next frame, removed
  // ones leave holes that are closed afterwards.
  const size_t count = players.size();
  // Slots are read by index because an Add made by a handler can reallocate the vector.
  for (size_t i = 0; i < count; ++i)
    if (VideoPlayer* p = players[i]) p->Advance(delta);
  if (holes == 0) return;
  // Closes the gaps in place and in order: A, empty, B becomes A, B, and B's index goes from 2 to
  // 1.
  size_t out = 0;
  for (VideoPlayer* p : players) {
    if (!p) continue;
    p->systemIndex = static_cast<int>(out);
    players[out++] = p;
  }
  players.resize(out);
  holes = 0;
}

}  // namespace Engine
