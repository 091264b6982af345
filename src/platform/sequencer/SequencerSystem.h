#pragma once
// The frame system that moves every enabled PlayableDirector of a runtime, in FrameUpdate after
// the tweens and before the animators, by the game-time or real delta its update mode asks for.
// Made with the runtime, one per runtime.
#include <vector>

#include "platform/core/Runtime.h"

namespace Engine {

class PlayableDirector;

class SequencerSystem final : public FrameSystem {
 public:
  explicit SequencerSystem(Runtime& runtime);
  ~SequencerSystem() override;
  SequencerSystem(const SequencerSystem&) = delete;
  SequencerSystem& operator=(const SequencerSystem&) = delete;

  static SequencerSystem* Find();

  int Order() const override { return 50; }
  void FrameUpdate() override;

 private:
  friend class PlayableDirector;
  void Add(PlayableDirector& director);
  void Remove(PlayableDirector& director);

  Runtime& runtime;
  std::vector<PlayableDirector*> directors;
  size_t holes = 0;
  bool walking = false;
};

}  // namespace Engine
