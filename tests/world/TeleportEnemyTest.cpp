// An enemy walking into a teleport trigger stands at once at the trigger's destination; a body
// that is no enemy is left alone. The enemy test level, with real physics and navigation.
#include <gtest/gtest.h>

#include "ai/EnemySceneTest.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "world/zones/TeleportZone.h"

namespace Orvalis::Testing {
namespace {

// The trigger stands across the corridor from room A to room B; its destination is room C.
struct EnemyTeleportTest : EnemySceneTest {
  EnemyTeleportTest() {
    extraParts = [](Enemy& e) {
      e.go->AddComponent<Engine::CapsuleCollider>();
      e.go->AddComponent<Engine::Rigidbody>().SetIsKinematic(true);
    };
    LoadSceneJson(R"({"objects": [
      {"name": "RoomC", "id": "roomC", "position": [26, 0, 0]},
      {"name": "Corridor", "position": [7, 1, 0], "components": [{"type": "BoxCollider", "isTrigger": true, "size": [1, 2, 2]},
        {"type": "TeleportEnemyOnTriggerEnter", "transformToTeleport": {"ref": "roomC"}}]}]})");
  }
};

TEST_F(EnemyTeleportTest, a_guard_walking_in_stands_in_room_c_at_once_and_a_crate_pushed_in_stays_where_it_is) {
  Engine::GameObject& crate = Create("Crate");
  crate.transform().SetPosition({5.0f, 1.0f, 0.0f});
  crate.AddComponent<Engine::BoxCollider>();
  crate.AddComponent<Engine::Rigidbody>().SetIsKinematic(true);
  crate.transform().SetPosition({7.0f, 1.0f, 0.0f});
  Step(2);
  EXPECT_EQ(crate.transform().Position(), glm::vec3(7.0f, 1.0f, 0.0f));

  Enemy guard = MakeEnemy({-3.0f, 0.0f, -3.0f});
  Start(guard);
  float before = guard.go->transform().Position().x;
  ASSERT_TRUE(StepUntil([&] {
    const float x = guard.go->transform().Position().x;
    if (x < 20.0f) before = x;
    return x >= 20.0f;
  }, 60 * 25)) << "the guard never reached room C";
  EXPECT_GT(before, 5.0f);  // it was in the corridor the frame before, not walking the rooms
  EXPECT_LT(before, 7.5f);
  EXPECT_NEAR(guard.go->transform().Position().x, 26.0f, 0.05f);
  EXPECT_NEAR(guard.go->transform().Position().z, 0.0f, 0.05f);
}

}  // namespace
}  // namespace Orvalis::Testing
