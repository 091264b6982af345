// Trigger notifications: enter, stay and exit to both parties, when each side may take part, and
// what happens when a party leaves the world inside the trigger.
#include <gtest/gtest.h>

#include "PhysicsScene.h"
#include "platform/physics/SphereCollider.h"

namespace Engine::Testing {
namespace {

using Events = std::vector<std::string>;

// A 2 m trigger cube at the origin and a kinematic ball waiting at x = -3.
class TriggerScene : public PhysicsScene {
 public:
  // Members initialise in declaration order, and each line uses references bound above it: visitor
  // has to exist before its ball and body, and zone before its recorder. The cube spans -1 to 1 on
  // each axis.
  BoxCollider& zone = Box("Zone", {0, 0, 0}, glm::vec3(2.0f));
  PhysicsRecorder& zoneLog = zone.gameObject().AddComponent<PhysicsRecorder>();
  GameObject& visitor = Object("Visitor", {-3, 0, 0});
  SphereCollider& ball = visitor.AddComponent<SphereCollider>();
  Rigidbody& body = visitor.AddComponent<Rigidbody>();
  PhysicsRecorder& visitorLog = visitor.AddComponent<PhysicsRecorder>();

  // Runs once all the members above exist and before the first step, so no step sees a solid zone
  // or a body that gravity can move. With radius 0.25 the waiting ball reaches only to x = -2.75,
  // clear of the cube's face at -1.
  TriggerScene() {
    zone.SetIsTrigger(true);
    ball.SetRadius(0.25f);
    body.SetIsKinematic(true);
  }
  // Sets y and z to 0 along with x, so a height given earlier is lost. It moves the transform
  // directly; notifications are expected only from the next Tick.
  void MoveVisitor(float x) { visitor.transform().SetPosition({x, 0, 0}); }
};

using PhysicsTriggerTest = TriggerScene;

TEST_F(PhysicsTriggerTest, both_parties_hear_enter_then_stay_every_step_then_exit) {
  // A step with the two apart shows that the later enter comes from the move and not from the
  // setup.
  Tick();
  EXPECT_TRUE(zoneLog.Take().empty());

  MoveVisitor(0.0f);
  Tick();
  EXPECT_EQ(zoneLog.Take(), Events{"TriggerEnter:Visitor"});
  EXPECT_EQ(visitorLog.Take(), Events{"TriggerEnter:Zone"});
  Tick(3);
  // Parentheses pick the count-and-value constructor, giving three equal entries, one for each
  // step of Tick(3). The braces elsewhere list the entries themselves.
  EXPECT_EQ(zoneLog.Take(), Events(3, "TriggerStay:Visitor"));
  EXPECT_EQ(visitorLog.Take(), Events(3, "TriggerStay:Zone"));

  MoveVisitor(3.0f);
  Tick();
  EXPECT_EQ(zoneLog.Take(), Events{"TriggerExit:Visitor"});
  EXPECT_EQ(visitorLog.Take(), Events{"TriggerExit:Zone"});
  // One more step apart proves that the exit is reported once and not repeated.
  Tick();
  EXPECT_TRUE(zoneLog.Take().empty());
  EXPECT_TRUE(log.Lines().empty()) << log.Text();
}

// On each axis the ball starts at 1.2 - 0.25 = 0.95, inside the cube's 1.0, so the boxes overlap
// by 0.05. The corner (1, 1, 1) is sqrt(3 * 0.2 * 0.2) = 0.35 from the centre, more than the
// radius of 0.25.
TEST_F(PhysicsTriggerTest, shapes_that_only_share_bounding_boxes_do_not_trigger) {
  // The ball sits off the cube's corner: their boxes overlap, the shapes do not.
  visitor.transform().SetPosition({1.2f, 1.2f, 1.2f});
  Tick(2);
  EXPECT_TRUE(zoneLog.Take().empty());
  // Now the centre is 0.1 from the face x = 1, less than the radius, so the shapes overlap.
  visitor.transform().SetPosition({1.1f, 0.0f, 0.0f});
  Tick();
  EXPECT_EQ(zoneLog.Take(), Events{"TriggerEnter:Visitor"});
}

TEST_F(PhysicsTriggerTest, a_body_falling_through_a_trigger_enters_and_leaves_it) {
  body.SetIsKinematic(false);
  MoveVisitor(0.0f);
  visitor.transform().SetPosition({0, 3, 0});
  // The ball touches the cube when its centre is at y = 1.25 and is clear again below -1.25, so
  // the 60 steps have to cover a fall of more than 4.25 m from y = 3.
  Tick(60);
  const Events seen = zoneLog.Take();
  // An assertion that stops the test, because front and back need a non-empty list. Three is the
  // least that holds an enter, a stay and an exit.
  ASSERT_GE(seen.size(), 3u);
  EXPECT_EQ(seen.front(), "TriggerEnter:Visitor");
  EXPECT_EQ(seen.back(), "TriggerExit:Visitor");
  for (size_t i = 1; i + 1 < seen.size(); ++i) EXPECT_EQ(seen[i], "TriggerStay:Visitor");
}

// One row of the rule: which sides carry a Rigidbody, and whether notifications are expected. A
// single flag serves both parties because they are told together or not at all.
struct Participant {
  const char* label;
  bool visitorHasBody;
  bool zoneHasBody;
  bool notified;
};
// GoogleTest prints parameters through this operator, so a failure shows the label and not the raw
// bytes of the struct.
std::ostream& operator<<(std::ostream& out, const Participant& p) { return out << p.label; }

class PhysicsTriggerRuleTest : public TriggerScene, public testing::WithParamInterface<Participant> {};

TEST_P(PhysicsTriggerRuleTest, a_trigger_needs_a_rigidbody_on_one_side) {
  const Participant& p = GetParam();
  // The fixture always gives the visitor a body, so rows without one take it away. It has to be
  // gone before the step, and the body reference must not be used afterwards.
  if (!p.visitorHasBody) DestroyImmediate(body);
  // Kinematic, so that gravity does not carry the zone away from the origin.
  if (p.zoneHasBody) zone.gameObject().AddComponent<Rigidbody>().SetIsKinematic(true);
  MoveVisitor(0.0f);
  Tick(2);
  // Compares only whether anything was heard, since two steps of overlap bring a stay as well as
  // an enter.
  EXPECT_EQ(!zoneLog.Take().empty(), p.notified);
  EXPECT_EQ(!visitorLog.Take().empty(), p.notified);
}

// The labels become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(PhysicsTriggerSides, PhysicsTriggerRuleTest,
                         testing::Values(Participant{"static_meets_static_trigger", false, false, false},
                                         Participant{"kinematic_body_meets_static_trigger", true, false, true},
                                         Participant{"static_meets_trigger_on_a_body", false, true, true}),
                         [](const testing::TestParamInfo<Participant>& info) { return std::string(info.param.label); });

TEST_F(PhysicsTriggerTest, two_triggers_meet_when_one_has_a_body) {
  // Both sides are triggers now, yet each party still hears a single enter for the pair.
  ball.SetIsTrigger(true);
  MoveVisitor(0.0f);
  Tick();
  EXPECT_EQ(zoneLog.Take(), Events{"TriggerEnter:Visitor"});
  EXPECT_EQ(visitorLog.Take(), Events{"TriggerEnter:Zone"});
}

TEST_F(PhysicsTriggerTest, a_trigger_on_a_child_also_notifies_the_body_object) {
  GameObject& sensor = Object("Sensor", {-3, 0, 0}, &visitor.transform());
  SphereCollider& sensorBall = sensor.AddComponent<SphereCollider>();
  sensorBall.SetIsTrigger(true);
  PhysicsRecorder& sensorLog = sensor.AddComponent<PhysicsRecorder>();
  // With the visitor's own ball off, whatever its recorder hears can only come from the child's
  // trigger.
  ball.SetEnabled(false);
  MoveVisitor(0.0f);
  Tick();
  EXPECT_EQ(sensorLog.Take(), Events{"TriggerEnter:Zone"});
  EXPECT_EQ(visitorLog.Take(), Events{"TriggerEnter:Zone"});
  // The zone is told of the collider that entered, so the name is the child's and not that of the
  // object holding the body.
  EXPECT_EQ(zoneLog.Take(), Events{"TriggerEnter:Sensor"});
}

TEST_F(PhysicsTriggerTest, a_character_controller_walking_in_enters_the_trigger) {
  GameObject& player = Object("Player", {-3, -1, 0});
  // No Rigidbody is added to the player: the controller alone is enough to take part in a trigger.
  player.AddComponent<CharacterController>();
  PhysicsRecorder& playerLog = player.AddComponent<PhysicsRecorder>();
  Tick();
  player.GetComponent<CharacterController>()->Move({3, 0, 0});
  Tick();
  EXPECT_EQ(zoneLog.Take(), Events{"TriggerEnter:Player"});
  EXPECT_EQ(playerLog.Take(), Events{"TriggerEnter:Zone"});
  // Triggers do not stop it.
  EXPECT_NEAR(player.transform().Position().x, 0.0f, 1e-4f);
}

// Each way for the visitor to leave the world while inside.
struct Leaving {
  // A plain function pointer suffices because the lambdas below capture nothing; they reach the
  // scene through its public members.
  const char* label;
  void (*leave)(TriggerScene&);
};
std::ostream& operator<<(std::ostream& out, const Leaving& l) { return out << l.label; }

class PhysicsTriggerLeaveTest : public TriggerScene, public testing::WithParamInterface<Leaving> {};

TEST_P(PhysicsTriggerLeaveTest, the_other_party_hears_the_exit_at_the_next_step) {
  MoveVisitor(0.0f);
  Tick();
  zoneLog.Take();
  visitorLog.Take();

  // In the row that destroys the object the recorder goes with it and visitorLog dangles. The Ref
  // tests false then, so the check below is skipped.
  Ref<PhysicsRecorder> visitorSide = visitorLog;
  GetParam().leave(*this);
  Tick();
  // Record asks the collider for its name, so even after an immediate destroy the exit has to pass
  // a collider that can still answer.
  EXPECT_EQ(zoneLog.Take(), Events{"TriggerExit:Visitor"});
  if (visitorSide) {
    EXPECT_TRUE(visitorSide->Take().empty());
  }
  Tick();
  EXPECT_TRUE(zoneLog.Take().empty());
  EXPECT_TRUE(log.Lines().empty()) << log.Text();
}

INSTANTIATE_TEST_SUITE_P(
    PhysicsLeaving, PhysicsTriggerLeaveTest,
    testing::Values(Leaving{"collider_disabled", [](TriggerScene& s) { s.ball.SetEnabled(false); }},
                    Leaving{"object_deactivated", [](TriggerScene& s) { s.visitor.SetActive(false); }},
                    Leaving{"object_destroyed", [](TriggerScene& s) { DestroyImmediate(s.visitor); }},
                    Leaving{"collider_destroyed", [](TriggerScene& s) { DestroyImmediate(s.ball); }}),
    [](const testing::TestParamInfo<Leaving>& info) { return std::string(info.param.label); });

TEST_F(PhysicsTriggerTest, a_destroyed_trigger_ends_the_overlap_for_the_visitor) {
  MoveVisitor(0.0f);
  Tick();
  visitorLog.Take();
  // Destruction waits for the end of the frame, so the step still sees the trigger once more.
  Destroy(zone.gameObject());
  Tick(2);
  // The extra parentheses keep the macro from splitting the braced list at its comma.
  EXPECT_EQ(visitorLog.Take(), (Events{"TriggerStay:Zone", "TriggerExit:Zone"}));
}

TEST_F(PhysicsTriggerTest, a_handler_may_destroy_what_it_is_told_about_at_once) {
  GameObject& second = Object("Second", {-3, 0, 0});
  second.AddComponent<SphereCollider>().SetRadius(0.25f);
  second.AddComponent<Rigidbody>().SetIsKinematic(true);
  zoneLog.then = [](const std::string& kind, Collider& other) {
    // Runs inside the notification, in the middle of the step. The test on kind leaves the later
    // exits alone, whose objects are already destroyed.
    if (kind == "TriggerEnter") DestroyImmediate(other.gameObject());
  };
  MoveVisitor(0.0f);
  second.transform().SetPosition({0, 0.5f, 0});
  Tick();
  // The second enter still arrives although the handler destroyed the first visitor just before
  // it.
  EXPECT_EQ(zoneLog.Take(), (Events{"TriggerEnter:Visitor", "TriggerEnter:Second"}));
  Tick();
  EXPECT_EQ(zoneLog.Take(), (Events{"TriggerExit:Visitor", "TriggerExit:Second"}));
  Tick();
  EXPECT_TRUE(zoneLog.Take().empty());
}

TEST_F(PhysicsTriggerTest, a_trigger_turned_solid_ends_its_overlaps) {
  MoveVisitor(0.0f);
  Tick();
  zoneLog.Take();
  zone.SetIsTrigger(false);
  Tick();
  // The exact list also shows that turning solid while overlapping sends the zone no collision
  // notification for this kinematic visitor.
  EXPECT_EQ(zoneLog.Take(), Events{"TriggerExit:Visitor"});
}

}  // namespace
}  // namespace Engine::Testing
