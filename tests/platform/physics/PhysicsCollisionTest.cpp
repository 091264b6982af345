// Collision notifications: a box dropped on a floor, which pairs notify at all, children of
// bodies, and parties that leave while touching.
#include <gtest/gtest.h>

#include "PhysicsScene.h"

namespace Engine::Testing {
namespace {

using Events = std::vector<std::string>;

class DropScene : public PhysicsScene {
 public:
  BoxCollider& floor = Floor();
  PhysicsRecorder& floorLog = floor.gameObject().AddComponent<PhysicsRecorder>();
  Rigidbody& crate = DynamicBox("Crate", {0, 2, 0});
  PhysicsRecorder& crateLog = crate.gameObject().AddComponent<PhysicsRecorder>();

  // Steps until the crate has touched the floor; false if it never does.
  bool Land() {
    for (int i = 0; i < 100; ++i) {
      Tick();
      if (!crateLog.events.empty()) return true;
    }
    return false;
  }
};

using PhysicsCollisionTest = DropScene;

TEST_F(PhysicsCollisionTest, a_dropped_box_enters_once_with_contacts_on_the_floor_then_stays) {
  ASSERT_TRUE(Land());
  EXPECT_EQ(crateLog.Take(), Events{"CollisionEnter:Floor"});
  EXPECT_EQ(floorLog.Take(), Events{"CollisionEnter:Crate"});

  // The crate's view: the floor below pushes up; the impact speed of a 1.5 m fall is about 5.4 m/s.
  const Collision& hit = crateLog.collisions.front();
  EXPECT_EQ(hit.collider, &floor);
  EXPECT_EQ(hit.rigidbody, nullptr);
  EXPECT_EQ(hit.gameObject, &floor.gameObject());
  EXPECT_EQ(hit.transform, &floor.transform());
  ASSERT_GE(hit.ContactCount(), 1);
  for (const ContactPoint& contact : hit.contacts) {
    EXPECT_NEAR(contact.normal.y, 1.0f, 1e-3f);
    EXPECT_NEAR(contact.point.y, 0.0f, 0.1f);
    EXPECT_LE(std::abs(contact.point.x), 0.5f + 1e-3f);
    EXPECT_LE(contact.separation, 0.02f);
    EXPECT_EQ(contact.thisCollider, crate.GetComponent<BoxCollider>());
    EXPECT_EQ(contact.otherCollider, &floor);
  }
  EXPECT_NEAR(hit.relativeVelocity.y, 5.4f, 0.3f);

  // The floor's view is the mirror image, naming the crate's body.
  const Collision& seen = floorLog.collisions.front();
  EXPECT_EQ(seen.rigidbody, &crate);
  EXPECT_EQ(seen.gameObject, &crate.gameObject());
  EXPECT_NEAR(seen.contacts.front().normal.y, -1.0f, 1e-3f);
  EXPECT_NEAR(seen.relativeVelocity.y, -hit.relativeVelocity.y, 1e-4f);

  Tick(50);
  EXPECT_EQ(crateLog.Take(), Events(50, "CollisionStay:Floor"));
  EXPECT_NEAR(crate.transform().Position().y, 0.5f, 0.01f);
  EXPECT_TRUE(log.Lines().empty()) << log.Text();
}

TEST_F(PhysicsCollisionTest, lifting_the_box_off_the_floor_ends_the_contact_for_both) {
  ASSERT_TRUE(Land());
  crateLog.Take();
  floorLog.Take();
  crate.transform().SetPosition({0, 5, 0});
  Tick();
  EXPECT_EQ(crateLog.Take(), Events{"CollisionExit:Floor"});
  EXPECT_EQ(floorLog.Take(), Events{"CollisionExit:Crate"});
}

TEST_F(PhysicsCollisionTest, a_collider_on_a_child_notifies_the_child_and_the_body) {
  GameObject& lid = Object("Lid", {3, 2.5f, 0});
  GameObject& base = Object("Base", {3, 2, 0});
  lid.transform().SetParent(&base.transform());
  base.AddComponent<Rigidbody>();
  PhysicsRecorder& baseLog = base.AddComponent<PhysicsRecorder>();
  lid.AddComponent<BoxCollider>().SetSize({1, 0.2f, 1});
  PhysicsRecorder& lidLog = lid.AddComponent<PhysicsRecorder>();
  for (int i = 0; i < 100 && lidLog.events.empty(); ++i) Tick();
  EXPECT_EQ(lidLog.Take(), Events{"CollisionEnter:Floor"});
  EXPECT_EQ(baseLog.Take(), Events{"CollisionEnter:Floor"});
  // The floor is told of the child collider, on the body's object.
  const Collision& seen = floorLog.collisions.back();
  EXPECT_EQ(seen.collider, lid.GetComponent<BoxCollider>());
  EXPECT_EQ(seen.gameObject, &base);
  EXPECT_EQ(seen.transform, &base.transform());
}

TEST_F(PhysicsCollisionTest, a_kinematic_body_notifies_against_dynamic_ones_only) {
  Rigidbody& platform = DynamicBox("Platform", {10, 0.25f, 0}, {4, 0.5f, 4});
  platform.SetIsKinematic(true);  // resting inside the floor's top, it meets only the floor
  PhysicsRecorder& platformLog = platform.gameObject().AddComponent<PhysicsRecorder>();
  Rigidbody& parcel = DynamicBox("Parcel", {10, 1.5f, 0});
  Tick(60);
  const Events seen = platformLog.Take();
  ASSERT_FALSE(seen.empty());
  for (const std::string& e : seen) EXPECT_NE(e.find("Parcel"), std::string::npos) << e;
  EXPECT_NEAR(parcel.transform().Position().y, 1.0f, 0.02f);
}

TEST_F(PhysicsCollisionTest, a_box_destroyed_on_impact_ends_the_contact_safely) {
  crateLog.then = [this](const std::string& kind, Collider&) {
    if (kind == "CollisionEnter") DestroyImmediate(crate.gameObject());
  };
  for (int i = 0; i < 100 && floorLog.events.empty(); ++i) Tick();
  EXPECT_EQ(floorLog.Take(), Events{"CollisionEnter:Crate"});
  Tick();
  EXPECT_EQ(floorLog.Take(), Events{"CollisionExit:Crate"});
  EXPECT_EQ(floorLog.collisions.back().ContactCount(), 0);
}

TEST_F(PhysicsCollisionTest, a_floor_disabled_under_a_box_ends_the_contact_and_drops_it) {
  ASSERT_TRUE(Land());
  crateLog.Take();
  floorLog.Take();
  floor.SetEnabled(false);
  Tick();
  EXPECT_EQ(crateLog.Take(), Events{"CollisionExit:Floor"});
  EXPECT_TRUE(floorLog.Take().empty());  // the party that left hears nothing
  Tick(10);
  EXPECT_LT(crate.transform().Position().y, 0.4f);
}

}  // namespace
}  // namespace Engine::Testing
