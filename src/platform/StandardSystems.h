#pragma once
// The engine systems every played level runs on, made together for one runtime. Destroying them
// first shuts the runtime down, so no object outlives the systems it is registered with.
#include "platform/ads/AdMediationSystem.h"
#include "platform/animation/AnimatorSystem.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Runtime.h"
#include "platform/input/InputDevices.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/review/ReviewSystem.h"
#include "platform/sequencer/SequencerSystem.h"
#include "platform/tween/TweenSystem.h"
#include "platform/video/VideoSystem.h"

namespace Engine {

class StandardSystems {
 public:
  explicit StandardSystems(Runtime& runtime)
      : runtime(runtime),
        physics(runtime),
        navigation(runtime),
        tweens(runtime),
        audio(runtime),
        sequencer(runtime),
        animators(runtime),
        video(runtime) {}
  ~StandardSystems() { runtime.Shutdown(); }
  StandardSystems(const StandardSystems&) = delete;
  StandardSystems& operator=(const StandardSystems&) = delete;

 private:
  Runtime& runtime;

 public:
  PhysicsWorld physics;
  NavigationSystem navigation;
  TweenSystem tweens;
  AudioSystem audio;
  SequencerSystem sequencer;
  AnimatorSystem animators;
  VideoSystem video;
  AdMediationSystem ads{runtime};
  ReviewSystem review{runtime};
  InputDevices input{runtime};
};

}  // namespace Engine
