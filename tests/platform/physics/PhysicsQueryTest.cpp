// Scene queries: rays, lines, shape casts and overlaps, with their layer masks and trigger modes.
#include <array>

#include <gtest/gtest.h>

#include "PhysicsScene.h"
#include "platform/core/LayerMask.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/mesh/MeshFilter.h"

namespace Engine::Testing {
namespace {

// Sends rays, lines, casts and overlaps through a row of four boxes along +X and compares what
// they hit with distances worked out from the box faces. The fixture builds the row afresh for
// each test, so a test may move, disable or rescale a box without affecting the next. One
// parameterised suite runs the same mask and trigger mode through a ray and a line and expects
// both to agree; the other tests cover one rule each. Queries are static calls that read the scene
// the fixture set up, and a moved transform reaches them after a Tick or a sync.
constexpr int kItems = 8;

// Along +X from the origin: a trigger, a box on "Ignore Raycast", a box on layer 8, a wall on
// Default; their near faces at 1.5, 3.5, 5.5 and 7.5.
class QueryScene : public PhysicsScene {
 public:
  // These references are bound in declaration order before the constructor body runs, so the boxes
  // exist by the time it changes their layers and trigger flag.
  BoxCollider& trigger = Box("Trigger", {2, 0, 0});
  BoxCollider& ignored = Box("Ignored", {4, 0, 0});
  BoxCollider& item = Box("Item", {6, 0, 0});
  BoxCollider& wall = Box("Wall", {8, 0, 0});

  QueryScene() {
    trigger.SetIsTrigger(true);
    // Layer 2 is left out of DefaultRaycastLayers, so queries with the default mask pass through
    // this box to the one behind it.
    ignored.gameObject().SetLayer(2);
    item.gameObject().SetLayer(kItems);
  }
};

struct MaskCase {
  const char* label;
  // Bit n lets layer n through; zero matches no layer at all.
  uint32_t mask;
  // UseGlobal defers to queriesHitTriggers below; Ignore and Collide override it.
  QueryTriggerInteraction triggers;
  bool queriesHitTriggers;
  const char* expected;  // nullptr: nothing hit
  // Also the x coordinate of the hit, because the ray starts at the origin and runs along +X. Not
  // read when nothing is expected.
  float distance;
};

// gtest prints the parameter through this when a case fails; without it the struct would show up
// as raw bytes.
std::ostream& operator<<(std::ostream& out, const MaskCase& c) { return out << c.label; }

class PhysicsMaskTest : public QueryScene, public testing::WithParamInterface<MaskCase> {};

// Runs one ray and one line with the same filter and checks that both stop at the same collider
// and distance, so the two entry points cannot drift apart in how they treat masks and triggers.
TEST_P(PhysicsMaskTest, hit_the_first_collider_their_mask_and_trigger_mode_let_through) {
  const MaskCase& c = GetParam();
  // Must come before the queries, as the UseGlobal cases depend on it. The Ignore cases set it to
  // true and the Collide case that names the global sets it to false, so the explicit mode has to
  // win.
  physics.SetQueriesHitTriggers(c.queriesHitTriggers);

  RaycastHit ray;
  const bool rayHit = Physics::Raycast({0, 0, 0}, {1, 0, 0}, ray, Physics::Infinity, c.mask, c.triggers);
  RaycastHit line;
  // The end at x = 20 lies well past the wall's far face at 8.5, so the filter decides the result
  // and not the length.
  const bool lineHit = Physics::Linecast({0, 0, 0}, {20, 0, 0}, line, c.mask, c.triggers);

  // A mismatch must end the test here, since the collider pointers are dereferenced further down.
  ASSERT_EQ(rayHit, c.expected != nullptr);
  ASSERT_EQ(lineHit, c.expected != nullptr);
  // The overload without a RaycastHit has to give the same answer.
  EXPECT_EQ(Physics::Raycast({0, 0, 0}, {1, 0, 0}, Physics::Infinity, c.mask, c.triggers), rayHit);
  if (!c.expected) return;
  EXPECT_EQ(ray.collider->Name(), c.expected);
  EXPECT_EQ(line.collider->Name(), c.expected);
  EXPECT_NEAR(ray.distance, c.distance, 1e-4f);
  EXPECT_NEAR(line.distance, c.distance, 1e-4f);
  EXPECT_NEAR(ray.point.x, c.distance, 1e-4f);
  // The near face looks back at the ray, so its normal points along -X.
  EXPECT_NEAR(ray.normal.x, -1.0f, 1e-4f);
}

// The trigger box keeps the same layer as the wall, so a query with this mask has to ignore
// triggers as well to reach the wall.
const uint32_t kDefault = LayerMask::Bit(0);
// Each label becomes part of a test name, so it must be unique and hold only letters, digits and
// underscores. The rows move the first hit along the line: with AllLayers and Ignore, for example,
// the trigger at 1.5 is skipped and the box on layer 2 stops the ray at 3.5.
INSTANTIATE_TEST_SUITE_P(
    PhysicsMasks, PhysicsMaskTest,
    testing::Values(
        MaskCase{"default_mask_hits_triggers_by_default", Physics::DefaultRaycastLayers,
                 QueryTriggerInteraction::UseGlobal, true, "Trigger", 1.5f},
        MaskCase{"the_global_setting_turns_triggers_off", Physics::DefaultRaycastLayers,
                 QueryTriggerInteraction::UseGlobal, false, "Item", 5.5f},
        MaskCase{"ignore_skips_triggers_whatever_the_global", Physics::DefaultRaycastLayers,
                 QueryTriggerInteraction::Ignore, true, "Item", 5.5f},
        MaskCase{"collide_hits_triggers_whatever_the_global", Physics::DefaultRaycastLayers,
                 QueryTriggerInteraction::Collide, false, "Trigger", 1.5f},
        MaskCase{"all_layers_include_ignore_raycast", Physics::AllLayers, QueryTriggerInteraction::Ignore, true,
                 "Ignored", 3.5f},
        MaskCase{"one_layer_only", kDefault, QueryTriggerInteraction::Ignore, true, "Wall", 7.5f},
        MaskCase{"a_named_layer", LayerMask::Bit(kItems), QueryTriggerInteraction::Collide, true, "Item", 5.5f},
        MaskCase{"an_empty_mask_hits_nothing", 0u, QueryTriggerInteraction::Collide, true, nullptr, 0.0f}),
    [](const testing::TestParamInfo<MaskCase>& info) { return std::string(info.param.label); });

using PhysicsQueryTest = QueryScene;

TEST_F(PhysicsQueryTest, rays_stop_at_their_length_and_lines_at_their_end) {
  // The trigger's near face is at 1.5, so a reach of 1.4 falls just short and 1.6 just gets there.
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, 1.4f, Physics::AllLayers, QueryTriggerInteraction::Collide));
  EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, 1.6f, Physics::AllLayers, QueryTriggerInteraction::Collide));
  EXPECT_FALSE(Physics::Linecast({0, 0, 0}, {1.4f, 0, 0}, Physics::AllLayers, QueryTriggerInteraction::Collide));
  // A line runs from start to end: one starting past the wall sees nothing behind it.
  EXPECT_FALSE(Physics::Linecast({9, 0, 0}, {20, 0, 0}));
  // Direction length does not matter.
  RaycastHit hit;
  // The reach counts in world units: 7.6 covers the wall at 7.5. Were it scaled by the raw
  // direction, the ray would end after 0.0076.
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0.001f, 0, 0}, hit, 7.6f, kDefault, QueryTriggerInteraction::Ignore));
  EXPECT_NEAR(hit.distance, 7.5f, 1e-4f);
}

TEST_F(PhysicsQueryTest, raycast_all_lists_every_collider_once_nearest_first) {
  const auto hits = Physics::RaycastAll({0, 0, 0}, {1, 0, 0}, 100.0f, Physics::AllLayers, QueryTriggerInteraction::Collide);
  // Must stop the test on a wrong count, or the loop could index past the end of names.
  ASSERT_EQ(hits.size(), 4u);
  const std::array<const char*, 4> names{"Trigger", "Ignored", "Item", "Wall"};
  for (size_t i = 0; i < hits.size(); ++i) {
    EXPECT_EQ(hits[i].collider->Name(), names[i]);
    // The faces are 2 apart, giving 1.5, 3.5, 5.5 and 7.5 for i from 0 to 3.
    EXPECT_NEAR(hits[i].distance, 1.5f + 2.0f * static_cast<float>(i), 1e-4f);
  }
  EXPECT_EQ(Physics::RaycastAll({0, 0, 0}, {1, 0, 0}, 100.0f).size(), 3u);  // without "Ignore Raycast"
}

TEST_F(PhysicsQueryTest, disabled_colliders_and_inactive_objects_are_never_hit) {
  // No Tick follows: switching a collider or object off takes effect for the very next query. The
  // mask and trigger mode below would let both boxes through, so their state alone keeps them out.
  trigger.SetEnabled(false);
  ignored.gameObject().SetActive(false);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit, 100.0f, Physics::AllLayers, QueryTriggerInteraction::Collide));
  EXPECT_EQ(hit.collider, &item);

  trigger.SetEnabled(true);
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit, 100.0f, Physics::AllLayers, QueryTriggerInteraction::Collide));
  EXPECT_EQ(hit.collider, &trigger);
}

TEST_F(PhysicsQueryTest, a_ray_starting_inside_a_collider_does_not_hit_it) {
  RaycastHit hit;
  // The ray starts at the centre of the item box, which therefore does not count, and goes on to
  // the wall.
  ASSERT_TRUE(Physics::Raycast({6, 0, 0}, {1, 0, 0}, hit, 100.0f, Physics::AllLayers));
  EXPECT_EQ(hit.collider, &wall);
}

TEST_F(PhysicsQueryTest, a_hit_on_a_body_names_the_child_collider_and_the_body) {
  GameObject& crate = Object("Crate", {0, 0, 5});
  Rigidbody& body = crate.AddComponent<Rigidbody>();
  body.SetUseGravity(false);
  // The position is in world space despite the parent: the lid's top face is at 1 + 0.5 = 1.5,
  // which is 8.5 below the ray's start at y = 10.
  BoxCollider& lid = Box("Lid", {0, 1, 5}, glm::vec3(1.0f), &crate.transform());
  lid.gameObject().SetLayer(kItems);

  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 10, 5}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.collider, &lid);
  EXPECT_EQ(hit.rigidbody, &body);
  // The transform and game object are those of the body, not of the child that was struck; only
  // the collider field tells which child it was.
  EXPECT_EQ(hit.transform, &crate.transform());
  EXPECT_EQ(hit.gameObject, &crate);
  EXPECT_NEAR(hit.distance, 8.5f, 1e-4f);
  // The child's own layer decides, not the body's.
  EXPECT_FALSE(Physics::Raycast({0, 10, 5}, {0, -1, 0}, 100.0f, kDefault));
}

TEST_F(PhysicsQueryTest, a_ray_hits_its_target_first_only_when_nothing_else_comes_before_it) {
  // Leaves out layer 2, so the box on it does not stand in front of the item.
  const uint32_t mask = kDefault | LayerMask::Bit(kItems);
  const auto Ignore = QueryTriggerInteraction::Ignore;
  EXPECT_TRUE(Physics::RaycastHitsFirst(item, {0, 0, 0}, {1, 0, 0}, 100.0f, mask, Ignore)) << "the wall lies behind it";
  EXPECT_FALSE(Physics::RaycastHitsFirst(item, {0, 0, 0}, {1, 0, 0}, 100.0f, Physics::AllLayers,
                                         QueryTriggerInteraction::Collide))
      << "the trigger comes first";
  EXPECT_FALSE(Physics::RaycastHitsFirst(wall, {0, 0, 0}, {1, 0, 0}, 100.0f, mask, Ignore)) << "the item comes first";
  // The item's face is at 5.5, so 5.4 falls short and 5.6 on the next line reaches it.
  EXPECT_FALSE(Physics::RaycastHitsFirst(item, {0, 0, 0}, {1, 0, 0}, 5.4f, mask, Ignore)) << "out of reach";
  EXPECT_TRUE(Physics::RaycastHitsFirst(item, {0, 0, 0}, {1, 0, 0}, 5.6f, mask, Ignore));
  // Coming back from x = 20 the ray meets the wall's far face at 8.5 long before the item.
  EXPECT_FALSE(Physics::RaycastHitsFirst(item, {20, 0, 0}, {-1, 0, 0}, 100.0f, mask, Ignore)) << "the wall from behind";
  EXPECT_TRUE(Physics::RaycastHitsFirst(wall, {20, 0, 0}, {-1, 0, 0}, 100.0f, mask, Ignore));

  GameObject& crate = Object("Crate", {0, 0, 5});
  crate.AddComponent<Rigidbody>().SetUseGravity(false);
  // Both boxes belong to one body, so the answer must depend on the collider and not on the body:
  // the lid's top at 1.5 hides the base's top at 0.5.
  BoxCollider& lid = Box("Lid", {0, 1, 5}, glm::vec3(1.0f), &crate.transform());
  BoxCollider& base = Box("Base", {0, 0, 5}, glm::vec3(1.0f), &crate.transform());
  EXPECT_TRUE(Physics::RaycastHitsFirst(lid, {0, 10, 5}, {0, -1, 0}, 100.0f)) << "a child of a body";
  EXPECT_FALSE(Physics::RaycastHitsFirst(base, {0, 10, 5}, {0, -1, 0}, 100.0f)) << "behind its sibling";

  // The item would be first in line with this mask, yet a disabled collider is no longer there to
  // hit.
  item.SetEnabled(false);
  EXPECT_FALSE(Physics::RaycastHitsFirst(item, {0, 0, 0}, {1, 0, 0}, 100.0f, mask, Ignore)) << "out of the world";
}

TEST_F(PhysicsQueryTest, colliders_follow_their_objects_scale_from_the_next_step) {
  wall.transform().SetLocalScale({3, 1, 1});  // now from 6.5 to 9.5
  // Carries the new scale over to the collider; the near face is then at 8 - 3 / 2 = 6.5 instead
  // of 7.5.
  Tick();
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit, 100.0f, kDefault, QueryTriggerInteraction::Ignore));
  EXPECT_NEAR(hit.distance, 6.5f, 1e-4f);
}

TEST_F(PhysicsQueryTest, a_mesh_collider_without_its_own_mesh_takes_the_mesh_filters) {
  GameObject& ground = Object("Ground", {0, -5, 0});
  // The filter holds its mesh before the collider is added. The box is 2 high and centred at y =
  // -5, so its top is at -4, a distance of 4 from the origin.
  ground.AddComponent<MeshFilter>().SetMesh(Mesh::Box({2, 2, 2}));
  MeshCollider& collider = ground.AddComponent<MeshCollider>();
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.collider, &collider);
  EXPECT_NEAR(hit.distance, 4.0f, 1e-4f);
}

TEST_F(PhysicsQueryTest, a_mesh_is_hit_on_the_side_its_triangles_face) {
  MeshCollider& ground = Object("Ground", {0, -5, 0}).AddComponent<MeshCollider>();
  ground.SetSharedMesh(Mesh::Plane({10, 10}));
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, -3, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.collider, &ground);
  EXPECT_NEAR(hit.distance, 2.0f, 1e-4f);
  EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
  EXPECT_GE(hit.triangleIndex, 0);
  // From y = -8 a reach of 4 ends at -4, past the plane at -5, so the miss comes from the side the
  // triangles face and not from the length.
  EXPECT_FALSE(Physics::Raycast({0, -8, 0}, {0, 1, 0}, 4.0f));
}

TEST_F(PhysicsQueryTest, shape_casts_report_how_far_the_shape_travelled) {
  RaycastHit hit;
  ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0.5f, {1, 0, 0}, hit, 100.0f, kDefault, QueryTriggerInteraction::Ignore));
  EXPECT_EQ(hit.collider, &wall);
  // The distance is how far the centre moved: the sphere touches the face at 7.5 once its centre
  // is at 7.5 - 0.5 = 7. The contact point itself still lies on the face.
  EXPECT_NEAR(hit.distance, 7.0f, 1e-3f);
  EXPECT_NEAR(hit.point.x, 7.5f, 1e-3f);
  EXPECT_NEAR(hit.normal.x, -1.0f, 1e-3f);

  // The two points are the centres of the capsule's round ends. It stands upright, so its side
  // leads and touches the trigger after 1.5 - 0.25 = 1.25.
  ASSERT_TRUE(Physics::CapsuleCast({0, -0.5f, 0}, {0, 0.5f, 0}, 0.25f, {1, 0, 0}, hit, 100.0f,
                                   Physics::DefaultRaycastLayers, QueryTriggerInteraction::Collide));
  EXPECT_EQ(hit.collider, &trigger);
  EXPECT_NEAR(hit.distance, 1.25f, 1e-3f);
  // Contact with the trigger would need 1.5 - 0.5 = 1.0 of travel.
  EXPECT_FALSE(Physics::SphereCast({0, 0, 0}, 0.5f, {1, 0, 0}, 0.9f, Physics::AllLayers, QueryTriggerInteraction::Collide));
}

TEST_F(PhysicsQueryTest, a_cast_ignores_colliders_its_shape_starts_in) {
  RaycastHit hit;
  // The sphere begins wholly inside the item box, so the wall is the first thing it can report.
  ASSERT_TRUE(Physics::SphereCast({6, 0, 0}, 0.3f, {1, 0, 0}, hit, 100.0f, Physics::AllLayers));
  EXPECT_EQ(hit.collider, &wall);
}

TEST_F(PhysicsQueryTest, overlaps_find_each_touching_collider_once) {
  // Sorts the names so the comparisons do not depend on the order in which an overlap lists its
  // colliders.
  auto names = [](const std::vector<Collider*>& found) {
    std::vector<std::string> list;
    for (Collider* c : found) list.push_back(c->Name());
    std::sort(list.begin(), list.end());
    return list;
  };
  using Names = std::vector<std::string>;
  // Covers x from 3.8 to 6.2 and so touches both the layer 2 box and the item; the default mask
  // drops the first.
  EXPECT_EQ(names(Physics::OverlapSphere({5, 0, 0}, 1.2f)), Names{"Item"});
  EXPECT_EQ(names(Physics::OverlapSphere({5, 0, 0}, 1.2f, Physics::AllLayers)), (Names{"Ignored", "Item"}));
  // The second argument holds half extents: 0.6 spans x from 1.4 to 2.6.
  EXPECT_EQ(names(Physics::OverlapBox({2, 0, 0}, {0.6f, 0.1f, 0.1f})), Names{"Trigger"});
  EXPECT_TRUE(names(Physics::OverlapBox({2, 0, 0}, {0.6f, 0.1f, 0.1f}, glm::quat(1, 0, 0, 0),
                                        Physics::DefaultRaycastLayers, QueryTriggerInteraction::Ignore))
                  .empty());
  // Spans x from 6.6 to 7.8, just clear of the item's end at 6.5 and into the wall at 7.5.
  EXPECT_EQ(names(Physics::OverlapCapsule({7.2f, -3, 0}, {7.2f, 3, 0}, 0.6f)), Names{"Wall"});

  EXPECT_TRUE(Physics::CheckSphere({8, 0, 0}, 0.1f));
  // Fits in the gap between 6.5 and 7.5; the box on the next line spans 6.4 to 7.6 and does not.
  EXPECT_FALSE(Physics::CheckSphere({7, 0, 0}, 0.4f));
  EXPECT_TRUE(Physics::CheckBox({7, 0, 0}, {0.6f, 0.1f, 0.1f}));
  EXPECT_TRUE(Physics::CheckCapsule({7, 0, 0}, {9, 0, 0}, 0.1f));

  std::array<Collider*, 1> one{};
  // Two colliders lie within reach, but the count returned is capped by the buffer's single slot.
  EXPECT_EQ(Physics::OverlapSphereNonAlloc({5, 0, 0}, 2.0f, one, Physics::AllLayers), 1);
  EXPECT_NE(one[0], nullptr);
}

TEST_F(PhysicsQueryTest, queries_see_moved_colliders_after_the_next_step_or_a_sync) {
  wall.transform().SetPosition({30, 0, 0});
  // The wall is still found at its old place, as neither a step nor a sync has carried the move
  // over.
  EXPECT_TRUE(Physics::CheckSphere({8, 0, 0}, 0.1f));
  Physics::SyncTransforms();
  EXPECT_FALSE(Physics::CheckSphere({8, 0, 0}, 0.1f));
  wall.transform().SetPosition({8, 0, 0});
  Tick();
  EXPECT_TRUE(Physics::CheckSphere({8, 0, 0}, 0.1f));
}

TEST_F(PhysicsQueryTest, unusable_query_input_hits_nothing_and_bad_sizes_are_reported) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}));
  EXPECT_FALSE(Physics::Raycast({nan, 0, 0}, {1, 0, 0}));
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, -1.0f));
  EXPECT_FALSE(Physics::Linecast({1, 0, 0}, {1, 0, 0}));
  // Degenerate rays and lines are plain misses and log nothing. This check has to precede the bad
  // sizes below, which do log.
  EXPECT_TRUE(log.Lines().empty()) << log.Text();

  EXPECT_FALSE(Physics::SphereCast({0, 0, 0}, -1.0f, {1, 0, 0}));
  EXPECT_TRUE(Physics::OverlapSphere({8, 0, 0}, nan).empty());
  EXPECT_FALSE(Physics::CheckBox({8, 0, 0}, {-1, 1, 1}));
  // Each bad size is reported once, under the name of the query that received it.
  EXPECT_EQ(log.Count("SphereCast: radius -1"), 1u) << log.Text();
  EXPECT_EQ(log.Count("OverlapSphere: radius nan"), 1u) << log.Text();
  EXPECT_EQ(log.Count("CheckBox: half extents"), 1u) << log.Text();
}

TEST_F(PhysicsQueryTest, colliders_report_world_bounds_and_closest_points) {
  SphereCollider& ball = Object("Ball", {0, 3, 0}).AddComponent<SphereCollider>();
  // The sphere stays round under uneven scale: the radius of 0.5 is doubled along Y too, not just
  // along X.
  ball.transform().SetLocalScale({2, 1, 1});
  const Bounds bounds = ball.Bounds();
  EXPECT_NEAR(bounds.center.y, 3.0f, 1e-4f);
  EXPECT_NEAR(bounds.extents.x, 1.0f, 1e-4f);  // the largest axis scales the radius
  EXPECT_NEAR(bounds.extents.y, 1.0f, 1e-4f);
  // The bounds are a box: this corner point is about 1.27 from the centre, outside the ball of
  // radius 1 but inside its bounds.
  EXPECT_TRUE(bounds.Contains({0.9f, 3.9f, 0}));
  // The second argument is a full size, so this box starts at x = 2 - 1 = 1, exactly where the
  // ball ends. Moved by 0.1 it no longer touches.
  EXPECT_TRUE(bounds.Intersects(Bounds({2, 3, 0}, {2, 2, 2})));  // touching counts
  EXPECT_FALSE(bounds.Intersects(Bounds({2.1f, 3, 0}, {2, 2, 2})));

  wall.transform().SetEulerAngles({0, 90, 0});
  wall.SetSize({1, 1, 4});  // rotated, its long side lies along X
  EXPECT_NEAR(wall.Bounds().extents.x, 2.0f, 1e-4f);
  EXPECT_NEAR(wall.Bounds().extents.z, 0.5f, 1e-4f);
  const glm::vec3 onWall = wall.ClosestPoint({8, 0, 5});
  EXPECT_NEAR(onWall.z, 0.5f, 1e-4f);
  // A point inside the collider comes back unchanged, hence the exact comparison; the wall now
  // spans x from 6 to 10.
  EXPECT_EQ(wall.ClosestPoint({8.5f, 0, 0}), glm::vec3(8.5f, 0, 0));  // inside
  EXPECT_NEAR(glm::length(ball.ClosestPoint({0, 10, 0}) - glm::vec3(0, 4, 0)), 0.0f, 1e-4f);

  CapsuleCollider& pole = Object("Pole", {0, 0, -5}).AddComponent<CapsuleCollider>();
  pole.SetDirection(2);  // along Z: tips at z = -6 and -4
  EXPECT_NEAR(glm::length(pole.ClosestPoint({0, 0, 0}) - glm::vec3(0, 0, -4)), 0.0f, 1e-4f);
  EXPECT_NEAR(pole.Bounds().extents.z, 1.0f, 1e-4f);

  pole.SetEnabled(false);
  // A disabled collider reports empty bounds instead of its last ones.
  EXPECT_EQ(pole.Bounds().Size(), glm::vec3(0.0f));
}

}  // namespace
}  // namespace Engine::Testing
