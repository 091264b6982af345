// The bomb and the gas bottle on the game clock.
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "WeaponsSceneTest.h"
#include "ai/damage/IHittableByExplosion.h"
#include "interaction/Interactable.h"
#include "interaction/weapons/Explodable.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflection/Reflection.h"

namespace Orvalis::Testing {

// Counts its hits, so a test can tell one hit from none or from several.
class ExplosionSensitivePart final : public Engine::Component, public Game::IA::IHittableByExplosion {
 public:
  static void Reflect(Engine::TypeBuilder<ExplosionSensitivePart>&) {}
  int hits = 0;
  void HitByExplosion() override { ++hits; }
};
// Needed for the scene JSON to create the part by its type name.
BRASK_REGISTER_COMPONENT(ExplosionSensitivePart);

namespace {

using Game::Interaction::Explodable;
using Game::Interaction::GasBottle;

// A bomb `distance` units beside the player's capsule centre, with an enemy part near it.
struct BombTest : WeaponsSceneTest {
  // The default position keeps the part far from the bomb in tests that are not about it. In the
  // format string doubled braces are literal JSON braces; the two single pairs take the distance
  // and the part's position, in that order.
  Explodable& Bomb(float distance, std::string_view partPosition = "[9, 9, 9]") {
    LoadSceneJson(fmt::format(R"({{"objects": [
      {{"name": "Bomb", "position": [{}, 1, 0], "components": [{{"type": "Interactable"}},
         {{"type": "Explodable", "explosionEffect": {{"ref": "boom"}}, "failEventsOnExplode": ["BombArmed", "BombHeld"],
           "countDownToExplosion": 3, "countDownSoundName": "Tick", "countDownEndSoundName": "Beep",
           "explosionSoundName": "Boom", "idleOnTriggerEnter": {{"ref": "idle", "component": "BoxCollider"}}}}],
       "children": [{{"name": "Boom", "id": "boom"}},
                    {{"name": "Idle", "id": "idle", "components": [{{"type": "BoxCollider", "size": [4, 2, 4]}}]}}]}},
      {{"name": "EnemyPart", "position": {}, "components": [{{"type": "ExplosionSensitivePart"}}]}}]}})",
                              distance, partPosition));
    Step();
    // Achieved beforehand, so that finding them unachieved later proves that the explosion failed
    // them.
    for (const char* name : {"BombArmed", "BombHeld"}) events.GetCheckableEvent(name)->Achieve();
    return On<Explodable>("Bomb");
  }
};

TEST_F(BombTest, the_countdown_holds_enemies_and_sounds_the_alarm_then_the_bomb_explodes) {
  // The bomb is 5 units from the player, so the blast reaches the part but leaves the player
  // alive.
  Explodable& bomb = Bomb(5.0f, "[6.5, 0.8, 0]");  // 1.5 across and 0.2 below: its raised point is in range
  auto& interactable = On<Game::Interaction::Interactable>("Bomb");
  // The effect and the idle zone start active in the JSON; the component has switched both off by
  // now.
  EXPECT_FALSE(Find("Boom").ActiveSelf());
  EXPECT_FALSE(Find("Idle").ActiveSelf());
  bomb.Explode();
  EXPECT_FALSE(interactable.Enabled());
  EXPECT_TRUE(Find("Idle").ActiveSelf());
  EXPECT_TRUE(On<Engine::BoxCollider>("Idle").IsTrigger());
  // The alarm is raised when the countdown starts, not at the blast.
  ASSERT_EQ(noise.noises.size(), 1u);
  EXPECT_EQ(noise.noises[0].second, Game::Audio::NoiseIntensity::Alarm);
  EXPECT_EQ(audio.played, std::vector<std::string>{"Tick"});

  // The blast is due at 3 + 1 = 4 s. At 3.95 s the end sound has played but the effect is still
  // hidden; the further 0.1 s leads to 4.05 s, just past it.
  StepSeconds(3.95);  // countDownToExplosion plus 1, less a few frames
  EXPECT_EQ(audio.played, (std::vector<std::string>{"Tick", "Beep"}));
  EXPECT_FALSE(Find("Boom").ActiveSelf());
  StepSeconds(0.1);
  EXPECT_TRUE(Find("Boom").ActiveSelf());
  EXPECT_FALSE(Find("Idle").ActiveSelf());
  EXPECT_TRUE(interactable.Enabled());
  EXPECT_EQ(audio.played.back(), "Boom");
  EXPECT_FALSE(events.GetCheckableEvent("BombArmed")->Achieved());
  EXPECT_FALSE(events.GetCheckableEvent("BombHeld")->Achieved());
  EXPECT_EQ(On<ExplosionSensitivePart>("EnemyPart").hits, 1);
  EXPECT_EQ(noise.noises.size(), 1u);  // the alarm only once
  EXPECT_EQ(player->deaths, 0);
  EXPECT_EQ(camera.shakes, std::vector<std::string>{"strong"});

  // The effect stays on after the blast until Recharge hides it, ready for another use.
  bomb.Recharge();
  EXPECT_FALSE(Find("Boom").ActiveSelf());
}

// A distance and stance of the player, with the deaths and camera shakes expected from one blast.
struct BlastCase {
  float distance;
  bool canStandup;
  int deaths;
  std::vector<std::string> shakes;
};
class BombBlastTest : public BombTest, public testing::WithParamInterface<BlastCase> {};

TEST_P(BombBlastTest, kills_the_player_closer_than_its_range_and_shakes_the_camera_otherwise) {
  // Set before the blast, since it decides how strong the shake is for a survivor.
  player->canStandup = GetParam().canStandup;
  Bomb(GetParam().distance).Explode();
  // Just past the 4 s at which the bomb goes off.
  StepSeconds(4.1);
  EXPECT_EQ(player->deaths, GetParam().deaths);
  EXPECT_EQ(camera.shakes, GetParam().shakes);
}

// The deadly range ends between 1.6 and 1.7. A killed player gets no shake; a survivor gets
// "strong", or "soft" when unable to stand up.
INSTANTIATE_TEST_SUITE_P(Distances, BombBlastTest,
                         testing::Values(BlastCase{1.6f, true, 1, {}}, BlastCase{1.7f, true, 0, {"strong"}},
                                         BlastCase{1.7f, false, 0, {"soft"}}));

TEST_F(BombTest, an_enemy_part_whose_raised_point_is_out_of_range_is_not_hit) {
  // The raised point is √(1.8² + 0.3²), about 1.82, from the bomb. In the countdown test it is
  // √(1.5² + 0.1²), about 1.50, and the part is hit, so the two tests enclose the range.
  Bomb(5.0f, "[6.8, 1.0, 0]").Explode();  // raised: 1.8 across, 0.3 up
  StepSeconds(4.1);
  EXPECT_EQ(On<ExplosionSensitivePart>("EnemyPart").hits, 0);
}

TEST_F(WeaponsSceneTest, the_gas_bottle_releases_gas_for_ten_seconds_whatever_its_countdown) {
  // The bottle starts tilted, so that the later check of its rotation means something.
  // countDownSeconds is 15 to show that this value does not set how long the gas flows.
  LoadSceneJson(R"({"objects": [{"name": "Bottle", "rotation": [0, 40, 80], "components": [
      {"type": "Interactable"}, {"type": "Rigidbody", "useGravity": false},
      {"type": "GasBottle", "gasEffect": {"ref": "gas"}, "tapa": {"ref": "cap"}, "countDownSeconds": 15,
       "failEventsOnExplode": ["GasReady"], "gasSoundName": "Hiss"}],
      "children": [{"name": "Gas", "id": "gas"}, {"name": "Cap", "id": "cap"}]}]})");
  Step();
  events.GetCheckableEvent("GasReady")->Achieve();
  auto& bottle = On<GasBottle>("Bottle");
  auto& body = On<Engine::Rigidbody>("Bottle");
  EXPECT_FALSE(Find("Gas").ActiveSelf());
  bottle.Explode();
  EXPECT_TRUE(Find("Gas").ActiveSelf());
  EXPECT_FALSE(Find("Cap").ActiveSelf());
  // The body is held still while the gas flows and handed back to physics afterwards.
  EXPECT_TRUE(body.IsKinematic());
  EXPECT_FALSE(On<Game::Interaction::Interactable>("Bottle").Enabled());
  // The three angles as one vector: a length near zero means that each of them is near zero.
  const glm::vec3 upright = glm::eulerAngles(bottle.transform().Rotation());
  EXPECT_NEAR(glm::length(upright), 0.0f, 1e-4f);
  EXPECT_EQ(audio.played, std::vector<std::string>{"Hiss"});
  // 9.9 s is just short of ten and 9.9 + 0.15 = 10.05 s just past it, far from the 15 in the
  // scene.
  StepSeconds(9.9);
  EXPECT_TRUE(Find("Gas").ActiveSelf());
  StepSeconds(0.15);
  EXPECT_FALSE(Find("Gas").ActiveSelf());
  EXPECT_TRUE(Find("Cap").ActiveSelf());
  EXPECT_FALSE(body.IsKinematic());
  EXPECT_TRUE(On<Game::Interaction::Interactable>("Bottle").Enabled());
  EXPECT_FALSE(events.GetCheckableEvent("GasReady")->Achieved());
}

}  // namespace
}  // namespace Orvalis::Testing
