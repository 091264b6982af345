/*
 * Checks how a curve is evaluated between and beyond its keys, how its key list is kept, and how
 * it passes through JSON. Evaluation is compared with values worked out by hand, while the codec
 * tests read authored JSON, write the curve out and read it again, so that a loss in either
 * direction shows.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/core/math/AnimationCurve.h"
#include "platform/core/Debug.h"
#include "platform/reflection/FieldCodec.h"
#include "platform/reflection/ReadContext.h"

namespace Engine {
namespace {

// Fails the build, not a test run, if the codec for curves is no longer visible through these
// headers.
static_assert(HasFieldCodec<AnimationCurve>, "components can author curves");

TEST(AnimationCurve, hermite_segments_follow_the_tangents_and_clamp_outside_the_keys) {
  // From (0, 0) to (1, 1): flat tangents give smoothstep, slope-1 tangents a straight line.
  const AnimationCurve flat = AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
  // 3 * 0.0625 - 2 * 0.015625 = 0.15625; a straight line would give 0.25.
  EXPECT_NEAR(flat.Evaluate(0.25f), 0.15625f, 1e-6f);  // 3s^2 - 2s^3
  const AnimationCurve line = AnimationCurve::Linear(0.0f, 0.0f, 2.0f, 4.0f);
  EXPECT_NEAR(line.Evaluate(0.5f), 1.0f, 1e-6f);
  EXPECT_EQ(line.Evaluate(-1.0f), 0.0f);
  EXPECT_EQ(line.Evaluate(3.0f), 4.0f);
  // Three keys, out tangent 2 and in tangent 0 around the middle segment [1, 3] from 1 to 2:
  // s = 0.5 -> 0.5 * 1 + 0.125 * 2 * 2 + 0.5 * 2 - 0.125 * 2 * 0 = 2.0.
  const AnimationCurve curve({Keyframe(3.0f, 2.0f, 0.0f, 0.0f), Keyframe(0.0f, 0.0f), Keyframe(1.0f, 1.0f, 0.0f, 2.0f)});
  EXPECT_EQ(curve.Length(), 3);
  EXPECT_EQ(curve.Keys().front().time, 0.0f);  // sorted
  EXPECT_NEAR(curve.Evaluate(2.0f), 2.0f, 1e-6f);
  EXPECT_EQ(AnimationCurve().Evaluate(0.5f), 0.0f);
}

TEST(AnimationCurve, an_infinite_tangent_holds_the_left_value_and_a_key_at_the_same_time_replaces) {
  const float inf = std::numeric_limits<float>::infinity();
  AnimationCurve step({Keyframe(0.0f, 1.0f, 0.0f, inf), Keyframe(1.0f, 5.0f)});
  EXPECT_EQ(step.Evaluate(0.99f), 1.0f);
  EXPECT_EQ(step.Evaluate(1.0f), 5.0f);
  // The returned index is that of the replaced key, and the length stays 2: two keys never share a
  // time here.
  EXPECT_EQ(step.AddKey(Keyframe(1.0f, 7.0f)), 1);
  EXPECT_EQ(step.Length(), 2);
  EXPECT_EQ(step.Evaluate(2.0f), 7.0f);
}

TEST(AnimationCurve, level_data_reads_keys_in_either_form_and_writes_them_back) {
  ReadContext read;
  WriteContext write;
  AnimationCurve curve;
  // A key is a [time, value] pair, an object with named fields, or four numbers that end in the in
  // and out tangents. JSON has no literal for infinity, hence the text "Infinity".
  const auto authored = nlohmann::json::parse(
      R"({"keys": [[0, 0], {"time": 1, "value": 2, "outTangent": "Infinity"}, [2, 4, 0.5, 0]]})");
  ASSERT_TRUE((FieldCodec<AnimationCurve, void>::Read(authored, curve, read)));
  ASSERT_EQ(curve.Length(), 3);
  EXPECT_EQ(curve.Evaluate(1.5f), 2.0f);  // the step after the infinite tangent
  AnimationCurve again;
  ASSERT_TRUE((FieldCodec<AnimationCurve, void>::Read(FieldCodec<AnimationCurve, void>::Write(curve, write), again, read)));
  ASSERT_EQ(again.Length(), 3);
  EXPECT_TRUE(std::isinf(again.Keys()[1].outTangent));
  EXPECT_EQ(again.Keys()[2].inTangent, 0.5f);
}

TEST(AnimationCurve, a_bad_key_is_reported_and_the_curve_keeps_its_default) {
  LogCapture log;
  ReadContext read;
  AnimationCurve curve = AnimationCurve::Linear(0, 0, 1, 1);
  // A bare array is taken as the key list; its second key has a time but no value, so the whole
  // read fails and key 0 is not applied either.
  EXPECT_FALSE((FieldCodec<AnimationCurve, void>::Read(nlohmann::json::parse(R"([[0, 0], [1]])"), curve, read)));
  EXPECT_FALSE((FieldCodec<AnimationCurve, void>::Read(nlohmann::json::parse(R"("InOutSine")"), curve, read)));
  EXPECT_EQ(curve.Length(), 2);
  EXPECT_TRUE(log.Contains("curve key 1")) << log.Text();
  // One line for each failed read.
  EXPECT_EQ(log.Lines().size(), 2u);
}

}  // namespace
}  // namespace Engine
