// 50 walking animators, each with a looping clip that carries a footstep event, advanced one
// frame: the per-frame path of the animator system. Steady state allocates nothing.
#include <memory>

#include <benchmark/benchmark.h>

#include "platform/animation/AnimationEvents.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/animation/AnimatorSystem.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"

namespace {

using namespace Engine;

struct Steps : Component {
  int count = 0;
  void OnStep() { ++count; }
};

void BM_Animators50Frame(benchmark::State& state) {
  // The library may call this function several times while it settles on an iteration count; the
  // static's initializer runs once, so the handler is registered a single time.
  static const bool registered = [] {
    AnimationEvents::Register<Steps>("OnStep", &Steps::OnStep);
    return true;
  }();
  (void)registered;
  LogCapture quiet;
  Runtime runtime;
  AnimatorSystem system(runtime);
  Scene& scene = runtime.CreateScene("Bench");

  AnimationEvent step;
  // Halfway through the 0.4 s Walk clip, so a loop passes the event once.
  step.time = 0.2f;
  step.functionName = "OnStep";
  AnimatorState idle;
  idle.name = "Idle";
  idle.motion = AnimationClip::Make("Idle", 1.0f, true);
  AnimatorState walk;
  walk.name = "Walk";
  walk.motion = AnimationClip::Make("Walk", 0.4f, true, {step});
  AnimatorStateTransition toWalk;
  toWalk.destinationState = "Walk";
  toWalk.conditions = {{AnimatorConditionMode::Greater, "speed", 0.1f}};
  AnimatorStateTransition toIdle;
  toIdle.destinationState = "Idle";
  // A speed of exactly 0.1 meets neither condition, so the two transitions cannot both hold and
  // flip the state back and forth.
  toIdle.conditions = {{AnimatorConditionMode::Less, "speed", 0.1f}};
  idle.transitions = {toWalk};
  walk.transitions = {toIdle};
  AnimatorControllerLayer layer;
  layer.name = "Base";
  // The layer takes copies of the states, so their transitions have to be filled in before this
  // line.
  layer.states = {idle, walk};
  AnimatorControllerParameter speed;
  speed.name = "speed";
  auto controller = AnimatorController::Make({speed}, {layer});

  for (int i = 0; i < 50; ++i) {
    GameObject& go = GameObject::CreateInScene(scene, "Walker");
    go.AddComponent<Steps>();
    auto& animator = go.AddComponent<Animator>();
    animator.SetRuntimeAnimatorController(controller);
    // 1.0 is above the 0.1 threshold and is not changed again, so the walkers have no condition to
    // return to Idle.
    animator.SetFloat("speed", 1.0f);
  }
  runtime.RunFrames(10);  // into Walk, past the blend
  // Calls the system directly rather than through the runtime, which keeps the rest of a frame out
  // of the timing.
  for (auto _ : state) system.FrameUpdate();
  state.SetItemsProcessed(state.iterations() * 50);
}
BENCHMARK(BM_Animators50Frame);

}  // namespace
