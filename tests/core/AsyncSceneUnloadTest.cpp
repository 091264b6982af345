// Components of a level scene that unloads while they await a delay, a completion source or a
// tween: none is resumed into the freed scene (ASan would see it touch the freed sibling), and
// their frames do not outlive what they awaited.
#include <memory>

#include <gtest/gtest.h>

#include "core/utils/extensions/DOTweenExtensions.h"
#include "platform/async/FrameScheduler.h"
#include "platform/async/TaskCompletionSource.h"
#include "platform/async/TaskRuntime.h"
#include "platform/tween/TweenSystem.h"
#include "support/SceneTest.h"

namespace Orvalis::Utils::Extensions {
namespace {

class Counter final : public Engine::Component {
 public:
  int count = 0;
};

// Awaits, then writes to a sibling freed with the scene (a service of the scene would be too).
class LevelAwaiter final : public Engine::Component {
 public:
  enum class Kind { Delay, Source, Tween };
  Counter* sibling = nullptr;
  static inline int resumed = 0;

  Engine::Task<> Await(Kind kind, Engine::TaskCompletionSource<> source, Engine::TweenHandle tween) {
    switch (kind) {
      case Kind::Delay: co_await Engine::DelayMs(500); break;
      case Kind::Source: co_await source.Task(); break;
      case Kind::Tween: co_await DOTweenExtensions::DOAsync(tween); break;
    }
    ++sibling->count;
    ++resumed;
  }
};

class AsyncSceneUnloadTest : public Engine::Testing::SceneTest,
                             public testing::WithParamInterface<LevelAwaiter::Kind> {
 public:
  Engine::TweenSystem tweens{runtime};
  float value = 0.0f;
};

TEST_P(AsyncSceneUnloadTest, a_wait_of_a_component_whose_scene_unloads_never_resumes_into_it) {
  LevelAwaiter::resumed = 0;
  Engine::TaskCompletionSource<> source;
  Engine::TweenHandle tween =
      Engine::Tween::To<float>([this] { return value; }, [this](float v) { value = v; }, 1.0f, 1.0f)->Handle();
  Engine::Task<> task;
  {
    Engine::Scene& level = runtime.CreateScene("Level");
    auto& awaiter = Engine::GameObject::CreateInScene(level, "Awaiter").AddComponent<LevelAwaiter>();
    awaiter.sibling = &Engine::GameObject::CreateInScene(level, "Sibling").AddComponent<Counter>();
    task = awaiter.Await(GetParam(), source, tween);
  }
  Step(2);
  runtime.UnloadSceneAsync("Level");
  Step();
  EXPECT_EQ(runtime.GetSceneByName("Level"), nullptr);
  EXPECT_TRUE(task.IsCanceled());

  source.TrySetResult();
  StepSeconds(1.5);  // the delay and the tween have ended by now
  EXPECT_EQ(LevelAwaiter::resumed, 0);
  EXPECT_EQ(Engine::TaskRuntime::LiveFrameCount(), 0u);
}
INSTANTIATE_TEST_SUITE_P(Waits, AsyncSceneUnloadTest,
                         testing::Values(LevelAwaiter::Kind::Delay, LevelAwaiter::Kind::Source,
                                         LevelAwaiter::Kind::Tween));

}  // namespace
}  // namespace Orvalis::Utils::Extensions
