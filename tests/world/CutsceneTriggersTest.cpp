// Trigger volumes of the level that play a cutscene when the player, or a collider of a tag,
// walks in; played frame by frame with physics.
#include "CutsceneSceneTest.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsWorld.h"
#include "world/cutscenes/CutsceneTriggers.h"

namespace Orvalis::Testing {
namespace {

struct CutsceneTriggersTest : CutsceneSceneTest {
  Engine::PhysicsWorld physics{runtime};
  Engine::GameObject* walker = nullptr;
  Engine::GameObject* box = nullptr;
  Game::Cutscenes::CutsceneManager* manager = nullptr;
  int begun = 0;

  CutsceneTriggersTest() {
    manager = &Manager();
    SkipOverlay();
    listening += manager->OnCutsceneBegin.Add([this] { ++begun; });
    BuildLevel(R"({"objects": [
      {"name": "Walker", "position": [0, 1, -10], "components": [{"type": "CharacterController"}]},
      {"name": "Box", "tag": "Crate", "position": [10, 1, -10], "components": [{"type": "BoxCollider"},
        {"type": "Rigidbody", "isKinematic": true}]},
      {"name": "Hall", "position": [0, 1, 0], "components": [{"type": "BoxCollider", "size": [4, 4, 4], "isTrigger": true},
        {"type": "PlayCutsceneOnPlayerTriggerEnter", "cutsceneName": "Four"}]},
      {"name": "Gate", "position": [10, 1, 0], "components": [{"type": "BoxCollider", "size": [4, 4, 4], "isTrigger": true},
        {"type": "PlayCutsceneOnTriggerEnterByTag", "tagName": "Crate", "cutsceneName": "Four"}]}]})");
    walker = &At("Walker");
    walker->AddComponent<BasicFakePlayer<Engine::Component>>();
    box = &At("Box");
    Step();
  }
  // Into the volume at z = 0 and back out, a few frames each.
  void InAndOut(Engine::GameObject& object) {
    const glm::vec3 start = object.transform().Position();
    object.transform().SetPosition({start.x, start.y, 0.0f});
    Step(3);
    object.transform().SetPosition(start);
    Step(3);
  }
};

TEST_F(CutsceneTriggersTest, the_player_walking_in_plays_the_cutscene_at_every_entry) {
  InAndOut(*walker);
  EXPECT_EQ(begun, 1);
  EXPECT_TRUE(manager->IsPlaying());
  StepSeconds(4.5);  // to its end: fade-out 0
  EXPECT_FALSE(manager->IsPlaying());
  InAndOut(*walker);
  EXPECT_EQ(begun, 2);
  StepSeconds(4.5);
  box->transform().SetPosition({0.0f, 1.0f, 0.0f});  // no character controller, no player
  Step(3);
  EXPECT_EQ(begun, 2);
}

TEST_F(CutsceneTriggersTest, a_tagged_collider_plays_the_cutscene_once) {
  auto& gate = *At("Gate").GetComponent<Game::Cutscenes::PlayCutsceneOnTriggerEnterByTag>();
  InAndOut(*box);
  EXPECT_EQ(begun, 1);
  EXPECT_TRUE(gate.Played());
  StepSeconds(4.5);
  InAndOut(*box);
  EXPECT_EQ(begun, 1);
}

}  // namespace
}  // namespace Orvalis::Testing
