/*
 * Checks that a tween can be awaited as a task which ends when the tween completes, is killed or
 * has its token cancelled. The fixture's tweens drive one float, and the tests advance the runtime
 * by fixed steps, sixty to a second, comparing the state of the task with that of the tween. None
 * of these endings makes the task fail: a cancelled token also counts as normal completion.
 */
#include <memory>

#include "core/utils/extensions/DOTweenExtensions.h"
#include "platform/async/CancellationToken.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TweenSystem.h"
#include "support/SceneTest.h"

namespace Orvalis::Utils::Extensions {
namespace {

using Engine::CancellationTokenSource;
using Engine::Task;

class DOAsyncTest : public Engine::Testing::SceneTest {
 public:
  Engine::TweenSystem tweens{runtime};
  float value = 0.0f;

  // The tween reads and writes the fixture's own value through this, so what a test sees in value
  // is the tween's progress.
  std::shared_ptr<Engine::Tweener<float>> ToValue(float end, float duration) {
    auto tween = Engine::Tween::To<float>([this] { return value; }, [this](float v) { value = v; }, end, duration);
    tween->SetEase(Engine::Ease::Linear);
    return tween;
  }
};

TEST_F(DOAsyncTest, completes_with_the_tween_and_removes_its_handlers) {
  auto tween = ToValue(1.0f, 1.0f);
  tween->SetAutoKill(false);  // stays listed, so its callback lists can be read afterwards
  Task<> awaited = DOTweenExtensions::DOAsync(tween);
  // One handler on each event while waiting. Both must be gone afterwards, whichever of them ended
  // the wait, or a kept tween would gather handlers with each await.
  EXPECT_EQ(tween->OnComplete.ListenerCount(), 1u);
  EXPECT_EQ(tween->OnKill.ListenerCount(), 1u);
  Step(30);
  EXPECT_FALSE(awaited.IsCompleted());
  Step(30);
  EXPECT_TRUE(awaited.IsCompletedSuccessfully());
  EXPECT_EQ(tween->OnComplete.ListenerCount(), 0u);
  EXPECT_EQ(tween->OnKill.ListenerCount(), 0u);
}

TEST_F(DOAsyncTest, a_token_cancelled_while_the_tween_runs_kills_it_and_completes_normally) {
  CancellationTokenSource cts;
  auto tween = ToValue(1.0f, 1.0f);
  Task<> awaited = DOTweenExtensions::DOAsync(tween, cts.Token());
  Step(30);
  cts.Cancel();
  EXPECT_TRUE(awaited.IsCompletedSuccessfully());
  EXPECT_FALSE(tween->IsActive());
  const float stopped = value;
  // A full second more, enough for a tween that was still alive to reach 1.
  Step(60);
  EXPECT_FLOAT_EQ(value, stopped);
  EXPECT_LT(value, 1.0f);
}

TEST_F(DOAsyncTest, an_already_cancelled_token_returns_at_once_and_the_tween_plays_to_its_end) {
  CancellationTokenSource cts;
  cts.Cancel();
  auto tween = ToValue(1.0f, 1.0f);
  Task<> awaited = DOTweenExtensions::DOAsync(tween, cts.Token());
  EXPECT_TRUE(awaited.IsCompletedSuccessfully());
  // One step more than the second the tween lasts. It reaches its end because a token cancelled
  // beforehand skips the wait and does not kill the tween.
  Step(61);
  EXPECT_FLOAT_EQ(value, 1.0f);
  EXPECT_TRUE(tween->IsComplete());
}

TEST_F(DOAsyncTest, a_kill_by_anybody_ends_the_await_and_an_ended_tween_returns_at_once) {
  auto tween = ToValue(1.0f, 1.0f);
  Task<> awaited = DOTweenExtensions::DOAsync(tween);
  Step(5);
  tween->Kill();
  EXPECT_TRUE(awaited.IsCompletedSuccessfully());
  EXPECT_TRUE(DOTweenExtensions::DOAsync(tween).IsCompletedSuccessfully());
  EXPECT_TRUE(DOTweenExtensions::DOAsync(nullptr).IsCompletedSuccessfully());

  // Completed but not killed, since auto-kill is off: awaiting it must return at once, as its
  // completion has already passed.
  auto kept = ToValue(2.0f, 0.1f);
  kept->SetAutoKill(false);
  kept->Complete();
  EXPECT_TRUE(DOTweenExtensions::DOAsync(kept).IsCompletedSuccessfully());
}

TEST_F(DOAsyncTest, a_sequence_is_awaited_to_its_end) {
  auto sequence = Engine::Sequence::Create();
  sequence->Append(ToValue(1.0f, 0.5f)).AppendInterval(0.5f);
  Task<> awaited = DOTweenExtensions::DOAsync(sequence);
  // 45 steps are 0.75 seconds: the tween ended at 0.5 and the sequence is inside its closing
  // interval. The 16 steps that follow take it just past one second.
  Step(45);
  EXPECT_FLOAT_EQ(value, 1.0f);
  EXPECT_FALSE(awaited.IsCompleted());
  Step(16);
  EXPECT_TRUE(awaited.IsCompletedSuccessfully());
}

}  // namespace
}  // namespace Orvalis::Utils::Extensions
