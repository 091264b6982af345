// The demo's small world parts as the game scene runs them: the lamp flickers by itself, the
// puddle shocks what stands in it, and the vase falls when the player bumps its shelf.
#include <algorithm>

#include <gtest/gtest.h>

#include "DemoSceneTest.h"

#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/lighting/Light.h"
#include "platform/render/effects/ParticleSystem.h"
#include "world/environment/Electricity.h"

namespace {

// Checks world parts in a running Game scene, loaded on top of the demo's menu before each test. A
// test looks up the level's own object by name, places probe boxes where something has to touch
// it, steps the frames and reads the resulting component state. The parts are never called
// directly, so what is measured comes from the scene's own updates and physics.
struct DemoWorldPartsTest : brask::testing::DemoSceneTest {
  Engine::Scene* game = nullptr;

  void SetUp() override {
    LoadLevel(DemoFolder());
    ASSERT_TRUE(StepUntil([&] { return log.Contains("Music: playlist 'Menu' plays"); }, 600)) << log.Text();
    runtime.LoadScene("Game", Engine::LoadSceneMode::Additive);
    Step(2);
    game = runtime.GetSceneByName("Game");
    ASSERT_NE(game, nullptr);
  }
  Engine::GameObject& Named(const std::string& name) const {
    Engine::GameObject* found = nullptr;
    for (Engine::GameObject* root : game->GetRootGameObjects())
      root->VisitHierarchy([&](Engine::GameObject& go) {
        // The visit cannot be stopped early, so the check on found keeps the first match when
        // several objects share the name.
        if (!found && go.Name() == name) found = &go;
      });
    // Throwing lets callers use the reference without a null check; a renamed level object then
    // fails the test by name.
    if (!found) throw std::runtime_error("no object " + name);
    return *found;
  }
  // A kinematic box of the game scene at `position`.
  Engine::GameObject& Probe(const char* name, glm::vec3 position, const char* tag = "Untagged") {
    Engine::GameObject& probe = Engine::GameObject::CreateInScene(*game, name);
    probe.SetTag(tag);
    // Placed before the collider is added, so the box never touches anything at the spot where the
    // object was created.
    probe.transform().SetPosition(position);
    probe.AddComponent<Engine::BoxCollider>().SetSize(glm::vec3(0.4f));
    probe.AddComponent<Engine::Rigidbody>().SetIsKinematic(true);
    return probe;
  }
};

TEST_F(DemoWorldPartsTest, the_lamp_flickers_by_itself) {
  auto& light = *Named("FlickeringLamp").GetComponent<Engine::Light>();
  float lowest = light.Intensity(), highest = light.Intensity();
  for (int i = 0; i < 120; ++i) {
    Step();
    lowest = std::min(lowest, light.Intensity());
    highest = std::max(highest, light.Intensity());
  }
  EXPECT_LT(lowest, 0.4f);
  EXPECT_GT(highest, 1.0f);
}

TEST_F(DemoWorldPartsTest, the_puddle_sparks_and_shocks_what_stands_in_it) {
  StepSeconds(0.5);
  EXPECT_GT(Named("ElectrifiedPuddle").GetComponent<Engine::ParticleSystem>()->ParticleCount(), 0);
  Engine::GameObject& bucket = Probe("Bucket", {-6.0f, 0.1f, 10.0f});
  auto& receiver = bucket.AddComponent<Orvalis::Game::Environment::ElectrocutableBasic>();
  // The control: about 4.5 m from the first bucket (4 m in x, 2 m in z), it shows that the shock
  // is bound to the puddle's area.
  Engine::GameObject& dry = Probe("DryBucket", {-2.0f, 0.2f, 8.0f});
  auto& dryReceiver = dry.AddComponent<Orvalis::Game::Environment::ElectrocutableBasic>();
  Step(3);
  EXPECT_TRUE(receiver.Electrocuted());
  EXPECT_FALSE(dryReceiver.Electrocuted());
}

TEST_F(DemoWorldPartsTest, the_vase_falls_when_the_player_bumps_its_shelf) {
  Engine::GameObject& vase = Named("Vase");
  StepSeconds(1.0);
  EXPECT_NEAR(vase.transform().Position().y, 1.3f, 1e-3f);  // it stands while nobody comes
  Engine::GameObject& player = Probe("Bumper", {-8.0f, 1.0f, 11.5f}, "Player");
  // One frame at the starting point, 1.7 m short of the target in z, so that the move below
  // arrives at the shelf from outside.
  Step();
  player.transform().SetPosition({-8.0f, 1.0f, 13.2f});
  StepSeconds(2.0);
  // A body that is no longer kinematic shows that the vase was released to fall.
  EXPECT_FALSE(vase.GetComponent<Engine::Rigidbody>()->IsKinematic());
  EXPECT_LT(vase.transform().Position().y, 0.5f);  // on the floor
}

}  // namespace
