// The enemy weapon: its aim, its cadence and a shot that reaches the player.
#include <cmath>

#include <gtest/gtest.h>

#include "WeaponsSceneTest.h"
#include "interaction/weapons/EnemyWeapon.h"
#include "interaction/weapons/ShotReactions.h"
#include "interaction/weapons/WeaponTarget.h"

namespace Orvalis::Testing {
namespace {

using Game::Interaction::Weapons::EnemyWeapon;

struct AimCase {
  glm::vec3 shootPoint, directionPoint, player, expected;
};
class EnemyWeaponAimTest : public testing::TestWithParam<AimCase> {};

TEST_P(EnemyWeaponAimTest, aims_along_its_heading_lowered_toward_the_player) {
  const AimCase& c = GetParam();
  const glm::vec3 direction = EnemyWeapon::AimingDirection(c.shootPoint, c.directionPoint, c.player);
  EXPECT_TRUE(std::isfinite(direction.x) && std::isfinite(direction.y) && std::isfinite(direction.z));
  EXPECT_NEAR(direction.x, c.expected.x, 1e-5f);
  EXPECT_NEAR(direction.y, c.expected.y, 1e-5f);
  EXPECT_NEAR(direction.z, c.expected.z, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    Aims, EnemyWeaponAimTest,
    testing::Values(
        // Heading 1 unit ahead, level; the player 2 lower at 10: down 0.2 per unit of heading.
        AimCase{{0, 3, 0}, {0, 3, 1}, {0, 1, 10}, {0, -0.2f, 1}},
        // The player level with the shoot point: the plain heading.
        AimCase{{0, 1, 0}, {1, 1, 0}, {5, 1, 5}, {1, 0, 0}},
        // The player above: the shot rises.
        AimCase{{0, 0, 0}, {0, 0, 2}, {0, 4, 8}, {0, 1, 2}},
        // Straight below the shoot point: at the player, never a division by zero.
        AimCase{{0, 3, 0}, {0, 3, 1}, {0, 1, 0}, {0, -2, 0}}));

// A weapon on a post 6 units ahead of the player, its heading toward the player.
struct EnemyWeaponTest : WeaponsSceneTest {
  EnemyWeapon* weapon = nullptr;
  int shots = 0;
  Engine::Subscription onShoot;
  void SetUp() override {
    WriteBullet();
    LoadSceneJson(R"({"objects": [
      {"name": "Turret", "position": [0, 2.5, 6], "components": [
         {"type": "EnemyWeapon", "bulletPrefab": "prefabs/Bullet.json", "shootForce": 2,
          "shootPoint": {"ref": "muzzle"}, "shootDirection": {"ref": "aim"}}],
       "children": [{"name": "Muzzle", "id": "muzzle"}, {"name": "Aim", "id": "aim", "position": [0, 0, -1]}]}]})");
    Step();
    weapon = &On<EnemyWeapon>("Turret");
    onShoot = weapon->OnShoot.Add([this] { ++shots; });
  }
};

TEST_F(EnemyWeaponTest, fires_at_the_player_once_per_cadence) {
  weapon->Shoot();
  weapon->Shoot();
  EXPECT_EQ(factory.made, 1);
  EXPECT_EQ(shots, 1);
  EXPECT_TRUE(log.Contains("SHOOT"));
  Engine::Transform& bullet = Find("Bullet").transform();
  float nearest = 100.0f;
  StepUntil([&] {
    nearest = std::min(nearest, glm::distance(bullet.Position(), movement.body->transform().Position()));
    return nearest < 0.7f;
  }, 240);
  EXPECT_LT(nearest, 0.7f);  // the shot strikes the capsule (radius 0.5) it was aimed at
  EXPECT_TRUE(weapon->Shooting());
  StepSeconds(1.0);
  EXPECT_FALSE(weapon->Shooting());
  weapon->Shoot();
  EXPECT_EQ(factory.made, 2);
  EXPECT_EQ(weapon->Bullets(), 1);  // never used up
}

TEST_F(EnemyWeaponTest, a_game_that_ends_during_the_wait_frees_the_weapon_at_the_next_frame) {
  weapon->Shoot();
  tokens.CancelToken();
  Step(2);
  EXPECT_FALSE(weapon->Shooting());
}

TEST_F(WeaponsSceneTest, the_shot_reactions_follow_the_weapon_on_their_object) {
  WriteBullet();
  LoadSceneJson(R"({"objects": [{"name": "Turret", "components": [
      {"type": "EnemyWeapon", "bulletPrefab": "prefabs/Bullet.json", "shootPoint": {"ref": "t"}, "shootDirection": {"ref": "t"}},
      {"type": "PlaySoundOnShoot", "shootAudioName": "Bang"}, {"type": "VibrateOnShoot"}], "id": "t"}]})");
  Step();
  On<EnemyWeapon>("Turret").Shoot();
  EXPECT_EQ(audio.played, std::vector<std::string>{"Bang"});
}

TEST_F(WeaponsSceneTest, a_target_played_once_is_silent_and_makes_no_noise_at_the_second_shot) {
  LoadSceneJson(R"({"objects": [{"name": "Bell", "position": [1, 2, 3], "components": [{"type": "WeaponTarget"},
      {"type": "PlaySoundOnGetShot", "audioName": "Ding", "playOnce": true, "noiseIntensity": "Strong"},
      {"type": "ActiveObjectOnGetShot", "objectsToActive": [{"ref": "a"}, {"ref": "b"}]}]},
      {"name": "A", "id": "a"}, {"name": "B", "id": "b"}]})");
  Step();
  auto& bell = On<Game::Interaction::Weapons::WeaponTarget>("Bell");
  bell.GetShot();
  bell.GetShot();
  EXPECT_EQ(audio.played, std::vector<std::string>{"Ding"});
  ASSERT_EQ(noise.noises.size(), 1u);
  EXPECT_EQ(noise.noises[0].first, glm::vec3(1, 2, 3));
  EXPECT_EQ(noise.noises[0].second, Game::Audio::NoiseIntensity::Strong);
  EXPECT_NE(Find("A").ActiveSelf(), Find("B").ActiveSelf());  // exactly one of them on
}

}  // namespace
}  // namespace Orvalis::Testing
