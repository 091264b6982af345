// Objects that remove themselves: the impact with its effect left on what was hit, water, the end
// of a game, waking, and time.
#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "../core/ServiceDoubles.h"
#include "platform/physics/PhysicsScene.h"
#include "platform/core/Runtime.h"
#include "platform/physics/Collision.h"
#include "world/environment/SelfDestroying.h"

namespace Orvalis::Testing {
namespace {

using namespace Game::Environment;

struct SelfDestroyingTest : Engine::Testing::PhysicsScene {
  FakeGameRestarter restarter;
  SelfDestroyingTest() {
    services.Bind<Game::IGameRestarter>().FromInstance(restarter);
  }
  // Null means that no live object has the name, which is how the tests recognise a removal. The
  // first match is returned, so names in a scene should be unique.
  static Engine::GameObject* Named(const std::string& name) {
    for (Engine::Transform* t : Engine::FindObjectsOfType<Engine::Transform>(true))
      if (t->gameObject().Name() == name && !t->gameObject().IsDestroyed()) return &t->gameObject();
    return nullptr;
  }
  // Adding 0.5 before the cast rounds to the nearest tick. With a step of 0.02, for example, 0.4 s
  // may divide to 19.999 and would be cut to 19 ticks instead of 20.
  void TickSeconds(double seconds) { Tick(static_cast<int>(seconds / runtime.Clock().fixedDeltaTime + 0.5)); }
};

// A bullet flies along +Z into a target whose face is at z = 2.9; the spark is its impact effect.
struct ImpactCase {
  // JSON text for one component, pasted into the bullet's list.
  const char* component;  // the bullet's component, with its fields
  const char* tag;        // the target's tag
  bool targetHasBody;     // a moving door has a kinematic body; scenery has none
  bool effect;            // an effect is left
};
class ImpactTest : public SelfDestroyingTest, public testing::WithParamInterface<ImpactCase> {};

TEST_P(ImpactTest, the_bullet_vanishes_and_leaves_its_effect_on_what_it_hit_unless_its_tag_is_excluded) {
  const ImpactCase c = GetParam();
  // Doubled braces are literal JSON braces for fmt; the three single pairs take the tag, the
  // optional body and the bullet's component. The body text starts with its own comma because it
  // follows the collider. The spark waits at height 50, out of the bullet's way.
  LoadSceneJson(fmt::format(R"({{"objects": [
    {{"name": "Spark", "id": "spark", "position": [0, 50, 0]}},
    {{"name": "Target", "tag": "{}", "position": [0, 0, 3], "components": [{{"type": "BoxCollider", "size": [4, 4, 0.2]}}{}]}},
    {{"name": "Bullet", "components": [{{"type": "BoxCollider", "size": [0.2, 0.2, 0.2]}},
      {{"type": "Rigidbody", "useGravity": false}}, {}]}}]}})",
                            c.tag, c.targetHasBody ? R"(, {"type": "Rigidbody", "isKinematic": true})" : "",
                            c.component));
  Engine::GameObject& bullet = *Named("Bullet");
  Engine::GameObject& target = *Named("Target");
  // The bullet's front starts at z = 0.1 and the face is at 2.9, so 2.8 units at speed 10 take
  // about 0.28 s. The limit of 200 ticks only stops a bullet that misses.
  bullet.GetComponent<Engine::Rigidbody>()->SetVelocity({0, 0, 10});
  // From here on `bullet` refers to a destroyed object and must not be used; `target` is still
  // alive.
  ASSERT_TRUE(StepUntil([&] { return Named("Bullet") == nullptr; }, 200));

  // The copy carries the "(Clone)" suffix, so the waiting original named "Spark" is not mistaken
  // for it.
  Engine::GameObject* spark = Named("Spark(Clone)");
  ASSERT_EQ(spark != nullptr, c.effect);
  if (!c.effect) return;
  EXPECT_NEAR(spark->transform().Position().z, 2.9f - 0.1f, 0.05f);  // 0.1 off the face, along its normal
  EXPECT_NEAR(spark->transform().Forward().z, 1.0f, 1e-3f);         // facing against the normal, into the face
  // Only a target with a body becomes the parent. The effect on plain scenery must not be its
  // child, which the move below shows a second time through the positions.
  EXPECT_EQ(spark->transform().Parent() == &target.transform(), c.targetHasBody);

  const float x = spark->transform().Position().x;
  target.transform().SetPosition({2, 0, 3});  // the door opens: its effect goes with it, scenery's stays
  EXPECT_FLOAT_EQ(spark->transform().Position().x, c.targetHasBody ? x + 2.0f : x);

  // The target still exists, so an effect attached to it has to disappear by its own timer and not
  // along with its parent.
  TickSeconds(5.1);
  EXPECT_EQ(Named("Spark(Clone)"), nullptr);
}
// The first two cases differ only in the target's body. The third shows that the plain component
// leaves no effect on "Grum" without being told. The last two show that the other component goes
// by its own list: "Grum" gets no effect when listed and gets one when only "Glass" is.
INSTANTIATE_TEST_SUITE_P(
    Targets, ImpactTest,
    testing::Values(ImpactCase{R"({"type": "DestroyOnCollision", "impactEffect": {"ref": "spark"}})", "Untagged", true, true},
                    ImpactCase{R"({"type": "DestroyOnCollision", "impactEffect": {"ref": "spark"}})", "Untagged", false, true},
                    ImpactCase{R"({"type": "DestroyOnCollision", "impactEffect": {"ref": "spark"}})", "Grum", false, false},
                    ImpactCase{R"({"type": "DestroyOnCollisionIgnoreTags", "ignoreTags": ["Glass", "Grum"],
                                  "impactEffect": {"ref": "spark"}})", "Grum", true, false},
                    ImpactCase{R"({"type": "DestroyOnCollisionIgnoreTags", "ignoreTags": ["Glass"],
                                  "impactEffect": {"ref": "spark"}})", "Grum", true, true}));

TEST_F(SelfDestroyingTest, water_end_of_game_waking_and_time_each_remove_their_object) {
  LoadSceneJson(R"({"objects": [
    {"name": "Pond", "components": [{"type": "Water"}]}, {"name": "Rock"},
    {"name": "Bottle", "components": [{"type": "DestroyOnCollisionWater"}]},
    {"name": "Flyer", "components": [{"type": "DestroyOnEndGame"}]},
    {"name": "Ghost", "components": [{"type": "DestroyOnStart"}]},
    {"name": "Flash", "components": [{"type": "DestroyOnTime", "timeToDestroy": 1}]},
    {"name": "Blink", "components": [{"type": "DestroyOnTimeAfterActive"}]}]})");
  // Already gone when the load returns, before any tick made by this test.
  EXPECT_EQ(Named("Ghost"), nullptr);

  auto& bottle = *Named("Bottle")->GetComponent<DestroyOnCollisionWater>();
  // The collisions are made by hand with only the object filled in, so neither the bottle nor the
  // pond needs a collider or a body.
  Engine::Collision rock;
  rock.gameObject = Named("Rock");
  bottle.DoOnCollision(rock);
  Tick();
  // An assertion rather than an expectation, since `bottle` is used again below and would be
  // invalid if the rock had destroyed it.
  ASSERT_NE(Named("Bottle"), nullptr);
  Engine::Collision pond;
  pond.gameObject = Named("Pond");
  bottle.DoOnCollision(pond);
  Tick();
  EXPECT_EQ(Named("Bottle"), nullptr);

  // Blink's data gives no time, so its default has to run out between the checks after 0.4 s and
  // 0.6 s. Flash is set to 1 s: it must outlast the second check and be gone after the third, when
  // 1.1 s have been stepped.
  TickSeconds(0.4);
  EXPECT_NE(Named("Blink"), nullptr);
  TickSeconds(0.2);
  EXPECT_EQ(Named("Blink"), nullptr);
  EXPECT_NE(Named("Flash"), nullptr);
  TickSeconds(0.5);
  EXPECT_EQ(Named("Flash"), nullptr);

  // Neither the collisions nor the elapsed time may have removed the flyer; only the end of the
  // game, raised through the bound restarter, does.
  ASSERT_NE(Named("Flyer"), nullptr);
  restarter.EndGame();
  Tick();
  EXPECT_EQ(Named("Flyer"), nullptr);
}

}  // namespace
}  // namespace Orvalis::Testing
