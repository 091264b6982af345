#pragma once
// The frame system that steps every enabled VideoPlayer of a runtime by the frame's real
// (unscaled) delta, in FrameUpdate before the sequencer. Made with the runtime, one per runtime.
#include <vector>

#include "platform/core/Runtime.h"

namespace Engine {

class VideoPlayer;

class VideoSystem final : public FrameSystem {
 public:
  explicit VideoSystem(Runtime& runtime);
  ~VideoSystem() override;
  VideoSystem(const VideoSystem&) = delete;
  VideoSystem& operator=(const VideoSystem&) = delete;

  static VideoSystem* Find();

  int Order() const override { return 40; }
  void FrameUpdate() override;

 private:
  friend class VideoPlayer;
  void Add(VideoPlayer& player);
  void Remove(VideoPlayer& player);

  Runtime& runtime;
  std::vector<VideoPlayer*> players;
  size_t holes = 0;
};

}  // namespace Engine
