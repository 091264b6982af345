// Markers of the named kinds that carry a value: each takes its parameter when it is of its
// kind's value, and fires without one (reported) otherwise.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Debug.h"
#include "platform/sequencer/SignalEmitterKinds.h"
#include "platform/sequencer/TimelineAsset.h"

namespace Orvalis::Testing {
namespace {

using Engine::SignalValue;

// Builds a marker as it would be described in a level: the kind's name and a raw parameter, with
// no check that they fit. Its time of 1 second lies inside the 2-second timeline used below.
Engine::SignalEmitter Marker(std::string type, SignalValue parameter) {
  Engine::SignalEmitter marker;
  marker.time = 1.0f;
  marker.asset = Engine::SignalAsset::Make("Say");
  marker.type = std::move(type);
  marker.parameter = std::move(parameter);
  return marker;
}
SignalValue Text(std::string text) { return {SignalValue::Kind::Text, std::move(text)}; }
SignalValue Number(float n) { return {SignalValue::Kind::Number, {}, n}; }
SignalValue Flag(bool b) { return {SignalValue::Kind::Flag, {}, 0.0f, b}; }
// The binding's name sits in the same field as plain text, so the kind is all that separates
// Object("Door") from Text("Door").
SignalValue Object(std::string binding) { return {SignalValue::Kind::Object, std::move(binding)}; }

// The kind None in the last field stands for a marker that must fire without a value and be
// reported.
struct Case {
  std::string type;
  SignalValue parameter;
  SignalValue::Kind fired;
};

// A whole number passes for the int kind while 2.5 does not. The float row uses a name outside the
// four checked in the next test, and it must come out empty even though its parameter is a number.
TEST(SignalEmitterKindsTest, each_kind_carries_only_its_own_value) {
  const std::vector<Case> cases{
      {"SignalEmitterWithString", Text("line_1"), SignalValue::Kind::Text},
      {"SignalEmitterWithString", Number(3), SignalValue::Kind::None},
      {"SignalEmitterWithInt", Number(3), SignalValue::Kind::Number},
      {"SignalEmitterWithInt", Number(2.5f), SignalValue::Kind::None},
      {"SignalEmitterWithBool", Flag(true), SignalValue::Kind::Flag},
      {"SignalEmitterWithGameObject", Object("Door"), SignalValue::Kind::Object},
      {"SignalEmitterWithGameObject", Text("Door"), SignalValue::Kind::None},
      {"SignalEmitterWithFloat", Number(1), SignalValue::Kind::None},
  };
  for (const Case& c : cases) {
    // A new capture for each case, so that a report from one row cannot satisfy the next.
    Engine::LogCapture log;
    auto sequence = Engine::TimelineAsset::Make(2.0f, {Engine::SignalTrack{"Lines", {Marker(c.type, c.parameter)}}});
    // Read from the finished timeline, not from the marker passed in, because the value is settled
    // while the asset is made.
    const Engine::SignalEmitter& fired = *sequence->Markers().at(0).emitter;
    EXPECT_EQ(fired.value.kind, c.fired) << c.type;
    // Compares two truths, so it fails both when a report is absent and when a fitting value is
    // reported.
    EXPECT_EQ(log.Contains("fires without a value"), c.fired == SignalValue::Kind::None) << c.type << log.Text();
  }
}

TEST(SignalEmitterKindsTest, the_four_kinds_are_registered_under_their_names) {
  for (const char* name : {"SignalEmitterWithBool", "SignalEmitterWithInt", "SignalEmitterWithGameObject",
                           "SignalEmitterWithString"})
    EXPECT_TRUE(Engine::SignalEmitterKinds::Find(name).has_value()) << name;
}

}  // namespace
}  // namespace Orvalis::Testing
