/*
 * Builds sequences of linear tweens on plain floats, moves time by hand and compares the values
 * with the place each tween should have on the timeline. A sequence takes over the tweens added to
 * it: it sets their start, loops and eases them as a whole, and kills them with itself. Tweens
 * have to be added before either they or the sequence have started. Most tests use Advance for
 * exact times, while the one with scene objects runs real frames.
 */
#include <memory>
#include <vector>

#include "platform/tween/Sequence.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenSystem.h"
#include "support/SceneTest.h"

namespace Engine::Testing {
namespace {

class SequenceTest : public SceneTest {
 public:
  TweenSystem tweens{runtime};
  float a = 0.0f;
  float b = 0.0f;
  float c = 0.0f;
  int callbacks = 0;

  // A linear tween of one of the fields.
  static TweenHandle Linear(float& field, float end, float duration) {
    // The callbacks hold a reference to the field, so the field must outlive the tween. The start
    // value is read through the getter once the tween is reached, not here.
    auto tween = Tween::To<float>([&field] { return field; }, [&field](float v) { field = v; }, end, duration);
    // With linear easing a value is simply the elapsed share of the way, which keeps the expected
    // numbers easy to work out.
    tween->SetEase(Ease::Linear);
    return tween;
  }
  void Advance(float seconds) { tweens.Update(seconds, seconds); }
};

TEST_F(SequenceTest, append_join_insert_and_intervals_place_tweens_on_one_timeline) {
  auto seq = Sequence::Create();
  seq->Append(Linear(a, 1.0f, 1.0f))      // [0, 1]
      .Join(Linear(b, 1.0f, 0.5f))        // [0, 0.5]
      .Append(Linear(a, 3.0f, 1.0f))      // [1, 2], from wherever a is when reached
      .Insert(0.5f, Linear(c, 1.0f, 0.5f))  // [0.5, 1]
      .AppendInterval(0.5f)
      .AppendCallback([this] { ++callbacks; });
  // Two appended seconds plus the interval of 0.5. The joined and inserted tweens end by 1 s and
  // add nothing.
  EXPECT_FLOAT_EQ(seq->Duration(), 2.5f);
  Advance(0.25f);
  EXPECT_FLOAT_EQ(a, 0.25f);
  EXPECT_FLOAT_EQ(b, 0.5f);
  EXPECT_FLOAT_EQ(c, 0.0f);
  Advance(0.5f);
  EXPECT_FLOAT_EQ(a, 0.75f);
  EXPECT_FLOAT_EQ(b, 1.0f);
  EXPECT_FLOAT_EQ(c, 0.5f);
  Advance(0.75f);
  // At 1.5 s the second tween is halfway from 1, where the first one left `a`, to 3.
  EXPECT_FLOAT_EQ(a, 2.0f);
  EXPECT_FLOAT_EQ(c, 1.0f);
  // Now at 2.25 s: the tweens are done, but the callback sits behind the interval at 2.5 s.
  Advance(0.75f);
  EXPECT_FLOAT_EQ(a, 3.0f);
  EXPECT_EQ(callbacks, 0);
  EXPECT_TRUE(seq->IsActive());
  Advance(0.25f);
  EXPECT_EQ(callbacks, 1);
  EXPECT_FALSE(seq->IsActive());
  EXPECT_TRUE(seq->IsComplete());
}

TEST_F(SequenceTest, prepending_moves_the_timeline_later_and_a_nested_delay_becomes_its_place) {
  auto seq = Sequence::Create();
  auto delayed = Linear(c, 1.0f, 1.0f);
  delayed->SetDelay(0.25f);
  // The order of calls matters: the insert comes after both prepends, so its 0 is the final start
  // of the timeline. Made earlier, it would have been moved along with `a`.
  seq->Append(Linear(a, 1.0f, 1.0f))
      .PrependInterval(0.5f)             // a: [0.5, 1.5]
      .Prepend(Linear(b, 1.0f, 0.5f))    // b: [0, 0.5], a: [1, 2]
      .Insert(0.0f, delayed)             // c: [0.25, 1.25]
      .PrependCallback([this] { ++callbacks; });
  EXPECT_FLOAT_EQ(seq->Duration(), 2.0f);
  Advance(0.001f);
  EXPECT_EQ(callbacks, 1);  // a callback at 0 runs with the first update
  Advance(0.499f);
  EXPECT_FLOAT_EQ(b, 1.0f);
  EXPECT_FLOAT_EQ(a, 0.0f);
  // At 0.5 s, `c` has run for 0.25 s of its 1 s, because its own delay moved its start to 0.25.
  EXPECT_NEAR(c, 0.25f, 1e-6f);
  Advance(1.0f);
  EXPECT_NEAR(a, 0.5f, 1e-6f);
  EXPECT_FLOAT_EQ(c, 1.0f);
}

TEST_F(SequenceTest, restart_loops_rewind_the_children_and_yoyo_loops_play_them_backwards) {
  a = 2.0f;
  auto restart = Sequence::Create();
  restart->Append(Linear(a, 4.0f, 1.0f)).AppendCallback([this] { ++callbacks; }).SetLoops(3);
  Advance(1.5f);
  // Halfway through the second loop: from 2 to 4 gives 3. Reading the start again would have found
  // 4 and left nothing to move.
  EXPECT_FLOAT_EQ(a, 3.0f);  // the start read in the first loop is kept
  EXPECT_EQ(callbacks, 1);
  Advance(2.0f);
  EXPECT_FLOAT_EQ(a, 4.0f);
  // 3.5 s is past all three loops, and each passed the callback at its end once.
  EXPECT_EQ(callbacks, 3);
  EXPECT_TRUE(restart->IsComplete());

  callbacks = 0;
  auto yoyo = Sequence::Create();
  yoyo->Append(Linear(b, 1.0f, 1.0f)).AppendCallback([this] { ++callbacks; }).SetLoops(2, LoopType::Yoyo);
  Advance(1.5f);
  // At 1.5 s the second loop is halfway back from 1 to 0.
  EXPECT_FLOAT_EQ(b, 0.5f);
  Advance(0.5f);
  EXPECT_FLOAT_EQ(b, 0.0f);
  EXPECT_EQ(callbacks, 1);  // passed going forward only
}

TEST_F(SequenceTest, the_ease_and_delay_of_a_sequence_shape_its_whole_timeline) {
  auto seq = Sequence::Create();
  seq->Append(Linear(a, 1.0f, 0.5f)).Append(Linear(b, 1.0f, 0.5f));
  seq->SetEase(Ease::InQuad).SetDelay(0.5f);
  Advance(1.0f);  // 0.5 s in: eased to 0.25 of the timeline
  // 0.5 squared is 0.25 s on the timeline, which is half of the first tween's 0.5 s; the second
  // has not begun.
  EXPECT_FLOAT_EQ(a, 0.5f);
  EXPECT_FLOAT_EQ(b, 0.0f);
}

TEST_F(SequenceTest, killing_a_sequence_kills_its_tweens_where_they_are) {
  auto child = Linear(a, 1.0f, 1.0f);
  int childKills = 0;
  child->OnKill.AddForever([&] { ++childKills; });
  auto seq = Sequence::Create();
  seq->Append(child).Append(Linear(b, 1.0f, 1.0f));
  Advance(0.5f);
  seq->Kill();
  Advance(1.0f);
  EXPECT_FLOAT_EQ(a, 0.5f);
  EXPECT_FLOAT_EQ(b, 0.0f);
  // Killing the parent reaches the child's own OnKill, once, and the extra second afterwards moves
  // nothing.
  EXPECT_EQ(childKills, 1);
  EXPECT_FALSE(child->IsActive());
}

TEST_F(SequenceTest, a_target_killed_or_destroyed_inside_a_sequence_leaves_the_rest_playing) {
  GameObject& door = Create("Door");
  GameObject& lid = Create("Lid");
  auto seq = Sequence::Create();
  seq->Append(DOMove(door.transform(), glm::vec3(10, 0, 0), 1.0f)->SetEase(Ease::Linear).Handle())
      .Join(DOMove(lid.transform(), glm::vec3(0, 10, 0), 1.0f)->SetEase(Ease::Linear).Handle())
      .Join(Linear(a, 1.0f, 1.0f));
  int completions = 0;
  seq->OnComplete.AddForever([&] { ++completions; });
  Step(30);
  EXPECT_TRUE(IsTweening(door.transform()));
  // The tween is found by its target even though it sits inside a sequence.
  EXPECT_EQ(KillTweensOf(door.transform()), 1);
  EXPECT_FALSE(IsTweening(door.transform()));
  const float doorX = door.transform().Position().x;
  Destroy(lid);
  // 61 frames in all, one more than the 1 s needs, so the sequence completes despite a killed
  // tween and a destroyed target.
  Step(31);
  EXPECT_FLOAT_EQ(door.transform().Position().x, doorX);
  EXPECT_FLOAT_EQ(a, 1.0f);
  EXPECT_EQ(completions, 1);
}

TEST_F(SequenceTest, a_tween_that_started_or_belongs_elsewhere_is_refused_with_a_warning) {
  auto started = Linear(a, 1.0f, 1.0f);
  Advance(0.1f);
  auto first = Sequence::Create();
  auto owned = Linear(b, 1.0f, 1.0f);
  first->Append(owned);
  auto second = Sequence::Create();
  // Of the four, `started` is already running, `owned` belongs to `first`, and `second` cannot
  // hold itself: three warnings. `first` is accepted with its 1 s.
  second->Append(started).Append(owned).Append(second).Append(first);
  EXPECT_EQ(log.Count("Sequence: tween not added"), 3u) << log.Text();
  EXPECT_FLOAT_EQ(second->Duration(), 1.0f);  // only `first` joined
  Advance(0.1f);
  second->Append(Linear(c, 1.0f, 1.0f));  // too late: it has started
  EXPECT_FLOAT_EQ(second->Duration(), 1.0f);
}

}  // namespace
}  // namespace Engine::Testing
