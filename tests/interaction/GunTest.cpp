// Guns, their ammunition, projectiles and weapon targets in a scene with real physics.
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "WeaponsSceneTest.h"
#include "ai/damage/IHittableByProjectil.h"
#include "interaction/items/OnGrabDrop.h"
#include "interaction/weapons/BulletsContainer.h"
#include "interaction/weapons/ProjectilGun.h"
#include "interaction/weapons/Projectiles.h"
#include "interaction/weapons/ShortRangeGun.h"
#include "interaction/weapons/WeaponTarget.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/reflection/Reflection.h"
#include "responses/IActionButtonOnGrabDrop.h"
#include "responses/IRewardedVideoButton.h"

namespace Orvalis::Testing {

// The carried item's action button: it keeps its label; the test presses it.
class LabelledActionButton final : public Engine::Component, public Game::Interaction::IActionButtonOnGrabDrop {
 public:
  static void Reflect(Engine::TypeBuilder<LabelledActionButton>&) {}
  std::string label;
  void UpdateText(const std::string& text) override { label = text; }
  // Raises the click directly and checks no condition, so a test can press even when the gun is
  // empty.
  void Press() { OnActionButtonClicked.Raise(); }
};
// The registered name is what the scene JSON gives as the component's type.
BRASK_REGISTER_COMPONENT(LabelledActionButton);

// Adds nothing to the interface: a test raises OnRewardedVideoShown itself to stand for a video
// watched to its end.
class WatchedVideoButton final : public Engine::Component, public Game::Interaction::IRewardedVideoButton {
 public:
  static void Reflect(Engine::TypeBuilder<WatchedVideoButton>&) {}
};
BRASK_REGISTER_COMPONENT(WatchedVideoButton);

// Counts the re-evaluations a gun asks of its item's buttons.
class ButtonUpdates final : public Game::Interaction::OnGrabDrop {
 public:
  static void Reflect(Engine::TypeBuilder<ButtonUpdates>&) {}
  int updates = 0;
  void DoOnGrab() override {}
  // The one callback that counts. The others are empty because the base class asks for them, so
  // showing, hiding, grabbing and dropping leave the number alone.
  void DoOnUpdate() override { ++updates; }
  void DoOnHide() override {}
  void DoOnShow() override {}
  void DoOnDrop() override {}
};
BRASK_REGISTER_COMPONENT(ButtonUpdates);

// An enemy body that projectiles hit.
class ShotEnemy final : public Engine::Component, public Game::IA::IHittableByProjectil {
 public:
  static void Reflect(Engine::TypeBuilder<ShotEnemy>&) {}
  int hits = 0;
  bool IsHit() const override { return hits > 0; }
  // The argument is ignored and the call forwarded, so either overload adds exactly one hit.
  Engine::Task<> Hit(float) override { return Hit(); }
  Engine::Task<> Hit() override {
    ++hits;
    // The task is already complete, so whoever awaits the hit continues at once.
    return Engine::Task<>::CompletedTask();
  }
};
BRASK_REGISTER_COMPONENT(ShotEnemy);

namespace {

using Game::Interaction::BulletsContainer;
using Game::Interaction::Weapons::Gun;
using Game::Interaction::Weapons::IWeaponTarget;
using Game::Interaction::Weapons::ProjectilGun;
using Game::Interaction::Weapons::WeaponTarget;

// A floor, a target 10 units ahead of the player's eye, and a gun in the player's hand with its
// two buttons.
struct GunTest : WeaponsSceneTest {
  // Shots that the target reports, not shots fired; projectiles created are counted by
  // factory.made.
  int shots = 0;
  Engine::Subscription onShot;

  // Writes the bullet template before loading, because the gun names it by path, then steps once
  // and subscribes to the target. The fields and children arguments are JSON fragments without a
  // leading comma. A comma is put in front only when they are not empty, so passing
  // "bulletStartAmount": 2 adds that field after shootPoint, and passing nothing leaves valid
  // JSON.
  Gun& Build(std::string_view gunType, std::string_view fields = "", std::string_view bullet = R"({"type": "Projectil"})",
             std::string_view children = "") {
    WriteBullet(bullet);
    // In this format string a doubled brace prints one brace. The three single pairs take the gun
    // type, the extra fields and the extra children, in that order.
    LoadSceneJson(fmt::format(R"({{"objects": [
      {{"name": "Floor", "position": [0, -0.1, 0], "components": [{{"type": "BoxCollider", "size": [40, 0.2, 40]}}]}},
      {{"name": "Target", "position": [0, 1.6, 10], "components": [
         {{"type": "BoxCollider", "size": [2, 2, 0.2]}}, {{"type": "WeaponTarget"}}]}},
      {{"name": "Buttons", "components": [{{"type": "LabelledActionButton"}}, {{"type": "WatchedVideoButton"}}]}},
      {{"name": "Gun", "id": "gun", "position": [0.3, 1.3, 0.5], "components": [
         {{"type": "{}", "shootAudioName": "Shot", "rechargedEventName": "GunLoaded",
           "rechargedSoundName": "Loaded", "cantShootHereText": "cant_shoot",
           "actionEvent": {{"path": "Buttons"}}, "rewardedVideoEvent": {{"path": "Buttons"}},
           "bulletPrefab": "prefabs/Bullet.json", "shootPoint": {{"ref": "muzzle"}}{}}},
         {{"type": "ButtonUpdates"}}],
       "children": [{{"name": "Muzzle", "id": "muzzle", "position": [0, 0.1, 0.3]}}{}]}}]}})",
                              gunType, fields.empty() ? "" : ", " + std::string(fields),
                              children.empty() ? "" : ", " + std::string(children)));
    Step();
    // Looked up by the base type, so one builder serves every kind of gun in these tests.
    Gun& gun = On<Gun>("Gun");
    onShot = On<WeaponTarget>("Target").OnGetShot.Add([this] { ++shots; });
    return gun;
  }
  void Press() { On<LabelledActionButton>("Buttons").Press(); }
  std::string Label() { return On<LabelledActionButton>("Buttons").label; }
  int Updates() { return On<ButtonUpdates>("Gun").updates; }
  // Reads the event that the scene names in rechargedEventName, which the gun achieves when loaded
  // and fails when emptied.
  bool Loaded() { return events.GetCheckableEvent("GunLoaded")->Achieved(); }
  // Counts exact matches since the list was last cleared; sounds from building the scene are
  // included unless a test clears it first.
  int Played(const std::string& name) { return static_cast<int>(std::count(audio.played.begin(), audio.played.end(), name)); }
};

TEST_F(GunTest, a_shot_flies_to_the_target_which_reports_it_once_and_the_projectile_is_gone) {
  Gun& gun = Build("ProjectilGun");
  // No start amount is given, so this is the default of one bullet.
  EXPECT_EQ(gun.Bullets(), 1);
  EXPECT_TRUE(Loaded());
  EXPECT_EQ(Label(), "1");

  Press();
  EXPECT_EQ(factory.made, 1);
  EXPECT_EQ(Played("Shot"), 1);
  EXPECT_EQ(gun.Bullets(), 0);
  EXPECT_EQ(Label(), "0");
  EXPECT_FALSE(Loaded());
  EXPECT_EQ(Updates(), 1);

  ASSERT_TRUE(StepUntil([&] { return shots > 0; }, 120));
  // Keeps stepping after the first report, so that a second report from the same projectile would
  // show up in the count.
  Step(30);
  EXPECT_EQ(shots, 1);
  EXPECT_THROW(Find("Bullet"), std::runtime_error);
}

TEST_F(GunTest, shoot_does_not_look_at_the_count_and_an_empty_gun_recharges_to_its_capacity_with_effects) {
  Gun& gun = Build("ProjectilGun");
  Press();
  // The pause has to outlast the gun's time between bullets, or the second press would be refused
  // and only one projectile made.
  Step(40);
  Press();  // the count stays 0: the button's conditions, not Shoot, keep an empty gun from firing
  EXPECT_EQ(factory.made, 2);
  EXPECT_EQ(gun.Bullets(), 0);
  // Leaves only the recharge's own sounds to be counted.
  audio.played.clear();

  gun.Recharge();
  // Without an amount the gun fills to its capacity, 3 by default.
  EXPECT_EQ(gun.Bullets(), 3);
  EXPECT_TRUE(Loaded());
  EXPECT_EQ(Played("Loaded"), 1);
  // One update for each of the two shots that ended at 0, and one for the recharge.
  EXPECT_EQ(Updates(), 3);
}

TEST_F(GunTest, a_standard_recharge_with_bullets_left_only_refills) {
  Gun& gun = Build("ProjectilGun", R"("bulletStartAmount": 2)");
  // The gun starts loaded, so the event is failed by hand; if the recharge achieved it again, the
  // check below would notice.
  events.GetCheckableEvent("GunLoaded")->Fail();
  audio.played.clear();
  gun.Recharge();
  EXPECT_EQ(gun.Bullets(), 3);
  EXPECT_FALSE(Loaded());
  EXPECT_TRUE(audio.played.empty());
  EXPECT_EQ(Updates(), 0);
}

TEST_F(GunTest, a_recharge_below_the_count_keeps_it_but_plays_the_effects) {
  Gun& gun = Build("ProjectilGun", R"("bulletStartAmount": 3)");
  audio.played.clear();
  // An explicit amount takes another path than the plain recharge: 2 is below the 3 already there,
  // so the count stays, yet the sound and the button update still happen.
  gun.Recharge(2);
  EXPECT_EQ(gun.Bullets(), 3);
  EXPECT_EQ(Played("Loaded"), 1);
  EXPECT_EQ(Updates(), 1);
}

TEST_F(GunTest, a_count_above_the_capacity_drops_to_it_at_the_first_shot) {
  Gun& gun = Build("ProjectilGun", R"("bulletStartAmount": 7)");
  Press();
  // One shot takes 7 to 6, which is then limited to the capacity of 3. Limiting first and
  // subtracting afterwards would give 2.
  EXPECT_EQ(gun.Bullets(), 3);
  EXPECT_EQ(Label(), "3");
}

TEST_F(GunTest, a_completed_rewarded_video_loads_the_gun_with_its_capacity) {
  Gun& gun = Build("ProjectilGun", R"("bulletStartAmount": 0)");
  EXPECT_FALSE(Loaded());
  // The button is not pressed: the event alone must take the gun from 0 to its full 3.
  On<WatchedVideoButton>("Buttons").OnRewardedVideoShown.Raise();
  EXPECT_EQ(gun.Bullets(), 3);
  EXPECT_TRUE(Loaded());
}

TEST_F(GunTest, a_recharge_that_brings_a_template_fires_it_from_then_on) {
  // The cast is unchecked and holds only because the scene was built with a ProjectilGun. It is
  // needed for the overload that takes a template.
  auto& gun = static_cast<ProjectilGun&>(Build("ProjectilGun"));
  Write("prefabs/Heavy.json", R"({"name": "Heavy", "components": [{"type": "SphereCollider", "radius": 0.1},
      {"type": "Rigidbody"}, {"type": "Projectil"}]})");
  // The gun is handed a raw pointer, so this local has to stay in scope until the shot has been
  // fired.
  auto heavy = loader.Templates().Load("prefabs/Heavy.json");
  ASSERT_TRUE(heavy);
  gun.Recharge(heavy.get(), 2);
  EXPECT_EQ(gun.BulletPrefab(), heavy.get());
  // One bullet was left and two were brought: the result is 2, not the sum 3.
  EXPECT_EQ(gun.Bullets(), 2);
  Press();
  // A projectile made from the old template would be called Bullet, and this lookup would throw.
  EXPECT_NO_THROW(Find("Heavy"));
}

// One row of the table below: a mode and the number expected both as start amount and as capacity.
struct DifficultyAmmo {
  Data::DifficultyMode mode;
  int bullets;
};
// Joins the gun fixture with the parameter interface, so that the test has both Build and
// GetParam.
class DifficultyAmmoTest : public GunTest, public testing::WithParamInterface<DifficultyAmmo> {};

TEST_P(DifficultyAmmoTest, the_difficulty_gives_the_start_amount_and_the_capacity) {
  // Set before Build, so that the mode is in place when the gun starts.
  settings.SetDifficultyMode(GetParam().mode);
  Gun& gun = Build("DifficultyModeAmmoGun");
  EXPECT_EQ(gun.Bullets(), GetParam().bullets);
  // Firing one bullet first gives the recharge something to do: on Hard the gun goes from 15 to 14
  // and back to 15.
  Press();
  gun.Recharge();
  EXPECT_EQ(gun.Bullets(), GetParam().bullets);
}

INSTANTIATE_TEST_SUITE_P(Modes, DifficultyAmmoTest,
                         testing::Values(DifficultyAmmo{Data::DifficultyMode::Ghost, 20},
                                         DifficultyAmmo{Data::DifficultyMode::Easy, 30},
                                         DifficultyAmmo{Data::DifficultyMode::Medium, 20},
                                         DifficultyAmmo{Data::DifficultyMode::Hard, 15}));

TEST_F(GunTest, a_second_press_within_the_time_between_bullets_uses_no_bullet) {
  Gun& gun = Build("ProjectilGun", R"("bulletStartAmount": 3, "timeBetweenBullets": 1)");
  // Longer than the one second between bullets, so the first press is accepted however soon after
  // the start the gun begins to measure.
  StepSeconds(1.1);
  Press();
  StepSeconds(0.5);
  Press();
  EXPECT_EQ(factory.made, 1);
  EXPECT_EQ(gun.Bullets(), 2);
  // The third press comes 1.1 s after the shot but only 0.6 s after the refused press. It fires,
  // so a refused press does not restart the wait.
  StepSeconds(0.6);
  Press();
  EXPECT_EQ(gun.Bullets(), 1);
}

TEST_F(GunTest, a_shot_at_nothing_within_30_units_is_dropped_silently) {
  Gun& gun = Build("ProjectilGun");
  camera.eye->SetLocalRotation(glm::quat(glm::radians(glm::vec3(-80.0f, 0.0f, 0.0f))));  // at the sky
  Press();
  // Finding nothing to aim at ends the shot before any effect: no projectile, no bullet spent and
  // no sound.
  EXPECT_EQ(factory.made, 0);
  EXPECT_EQ(gun.Bullets(), 1);
  EXPECT_EQ(Played("Shot"), 0);
}

TEST_F(GunTest, a_wall_right_in_front_of_the_camera_refuses_the_shot_with_a_message) {
  // The message line is put on the canvas and its text defined before the gun is built. The key
  // cant_shoot matches the gun's cantShootHereText field.
  auto& messages = Add<WeaponsMessageLine>();
  canvasRoot.views.push_back(&messages);
  localization.texts = {{"cant_shoot", "No room to shoot"}};
  Gun& gun = Build("ProjectilGun");
  Engine::GameObject& wall = Create("Wall");
  // Only 0.3 units ahead of the eye, nearer than the gun at z 0.5, so there is no room between
  // camera and wall.
  wall.transform().SetPosition({0.0f, 1.6f, 0.3f});
  wall.AddComponent<Engine::BoxCollider>().SetSize({2.0f, 2.0f, 0.05f});
  // Gives physics a step with the new collider before the shot looks for what lies ahead.
  Step();
  Press();
  EXPECT_EQ(messages.shown, std::vector<std::string>{"No room to shoot"});
  EXPECT_EQ(gun.Bullets(), 1);
  EXPECT_EQ(factory.made, 0);
}

TEST_F(GunTest, emptying_unloads_the_gun_and_updates_its_buttons) {
  Gun& gun = Build("ProjectilGun", R"("bulletStartAmount": 2)");
  gun.Empty();
  EXPECT_EQ(gun.Bullets(), 0);
  EXPECT_EQ(Label(), "0");
  EXPECT_FALSE(Loaded());
  EXPECT_EQ(Updates(), 1);
}

TEST_F(GunTest, a_projectile_that_strikes_an_enemy_hits_it) {
  // The empty second argument keeps the default fields so that the third can replace the bullet's
  // component.
  Gun& gun = Build("ProjectilGun", "", R"({"type": "HitEnemyProjectil"})");
  auto& enemy = Create("Enemy");
  // Halfway to the target at z 10 and on the same line, so the projectile meets the enemy first.
  enemy.transform().SetPosition({0.0f, 1.6f, 5.0f});
  enemy.AddComponent<Engine::BoxCollider>().SetSize({1.0f, 2.0f, 0.5f});
  auto& hits = enemy.AddComponent<ShotEnemy>();
  Step();
  Press();
  ASSERT_TRUE(StepUntil([&] { return hits.hits > 0; }, 60));
  // More steps after the first hit show that one projectile does not hit twice.
  Step(30);
  EXPECT_EQ(hits.hits, 1);
  EXPECT_EQ(gun.Bullets(), 0);
}

TEST_F(GunTest, the_short_range_gun_opens_its_range_for_the_time_between_bullets) {
  Build("ShortRangeGun",
        R"("timeBetweenBullets": 0.5, "bulletStartAmount": 3, "shootRangeTrigger": {"ref": "range", "component": "BoxCollider"})",
        R"({"type": "Projectil"})",
        R"({"name": "Range", "id": "range", "components": [{"type": "BoxCollider", "isTrigger": true}]})");
  auto& range = On<Engine::BoxCollider>("Range");
  EXPECT_FALSE(range.Enabled());
  // Past the 0.5 s between bullets, so that the press is accepted.
  StepSeconds(0.6);
  Press();
  EXPECT_TRUE(range.Enabled());
  EXPECT_EQ(range.gameObject().Layer(), 18);
  // This gun strikes through its trigger and creates no projectile.
  EXPECT_EQ(factory.made, 0);
  StepSeconds(0.3);
  EXPECT_TRUE(range.Enabled());
  // Now 0.6 s after the press, beyond the 0.5 s for which the range stays open; the check before
  // it was at 0.3 s.
  StepSeconds(0.3);
  EXPECT_FALSE(range.Enabled());
}

// Collisions reported straight to the projectile's components: the rules on rebounds and speed.
struct ProjectileRulesTest : WeaponsSceneTest {
  // These initialisers run in declaration order before the constructor's body, which can therefore
  // already add components to both objects.
  Engine::GameObject& target = Create("Target");
  Engine::GameObject& wall = Create("Wall");
  int shots = 0;
  Engine::Subscription onShot;
  ProjectileRulesTest() {
    target.AddComponent<Engine::BoxCollider>();
    onShot = target.AddComponent<Game::Interaction::Weapons::WeaponTarget>().OnGetShot.Add([this] { ++shots; });
    wall.AddComponent<Engine::BoxCollider>();
  }
  // Fills in the collision by hand, with the speed along z, so that rules on speed can be tested
  // at exact values. The other object needs a collider before the call. The default of 5 is well
  // above the enemy threshold of 2.
  Engine::Collision Against(Engine::GameObject& other, float speed = 5.0f) {
    Engine::Collision c;
    c.collider = other.GetComponent<Engine::Collider>();
    c.gameObject = &other;
    c.relativeVelocity = {0.0f, 0.0f, speed};
    return c;
  }
};

TEST_F(ProjectileRulesTest, a_rebound_reaches_the_target_unless_rebounds_are_off) {
  LoadSceneJson(R"({"objects": [
      {"name": "Bouncy", "components": [{"type": "Projectil"}]},
      {"name": "OneShot", "components": [{"type": "Projectil", "activeInRebound": false}]}]})");
  Engine::Component& bouncy = On<Game::Interaction::Weapons::Projectil>("Bouncy");
  Engine::Component& oneShot = On<Game::Interaction::Weapons::Projectil>("OneShot");
  // These references turn false once their object is destroyed, so they can still be asked after
  // the step, when the component reference to the bouncy one may no longer be used.
  Engine::Ref<Engine::GameObject> bouncyObject = &bouncy.gameObject(), oneShotObject = &oneShot.gameObject();
  for (Engine::Component* projectile : {&bouncy, &oneShot}) {
    // The wall comes first, so the hit on the target counts as a rebound for both projectiles.
    projectile->OnCollisionEnter(Against(wall));
    projectile->OnCollisionEnter(Against(target));
  }
  // Only the bouncy one reports: the other was spent on the wall, so its later contact with the
  // target is ignored.
  EXPECT_EQ(shots, 1);
  Step();
  // Reaching the target removes the projectile, while the one spent on the wall stays in the
  // scene.
  EXPECT_FALSE(bouncyObject);
  EXPECT_TRUE(oneShotObject);
}

TEST_F(ProjectileRulesTest, an_enemy_is_hit_only_faster_than_two_units_a_second) {
  auto& enemy = Create("Enemy");
  auto& hits = enemy.AddComponent<ShotEnemy>();
  // The collider sits on a child and ShotEnemy on its parent, so the projectile has to search
  // upwards from what it struck.
  Engine::GameObject& limb = Create("Limb", &enemy.transform());
  limb.AddComponent<Engine::BoxCollider>();
  Engine::Component& projectile = Add<Game::Interaction::Weapons::HitEnemyProjectil>();
  // The limit is strict: exactly 2.0 does nothing, 2.1 hits.
  projectile.OnCollisionEnter(Against(limb, 2.0f));
  EXPECT_EQ(hits.hits, 0);
  projectile.OnCollisionEnter(Against(limb, 2.1f));
  EXPECT_EQ(hits.hits, 1);
  // Unlike a projectile that reaches a weapon target, this one is not destroyed by its hit.
  EXPECT_FALSE(projectile.gameObject().IsDestroyed());
}

}  // namespace
}  // namespace Orvalis::Testing

namespace Orvalis::Testing {
namespace {

TEST_F(InteractionSceneTest, an_ammunition_box_shows_one_graphic_per_bullet_and_a_deposit_replaces_its_amount) {
  LoadSceneJson(R"({"objects": [{"name": "Box", "components": [{"type": "BulletsContainer", "startBulletsAmount": 2,
      "bulletGraphics": [{"ref": "b0"}, {"ref": "b1"}, {"ref": "b2"}, {"ref": "b3"}, {"ref": "b4"}]}],
      "children": [{"name": "B0", "id": "b0"}, {"name": "B1", "id": "b1"}, {"name": "B2", "id": "b2"},
                   {"name": "B3", "id": "b3"}, {"name": "B4", "id": "b4"}]}]})");
  // Draws the five graphics as text in the order B0 to B4, with # for active, so two bullets read
  // as ##... and gaps or a wrong order are visible.
  auto shown = [&] {
    std::string lit;
    for (const char* name : {"B0", "B1", "B2", "B3", "B4"}) lit += Find(name).ActiveSelf() ? '#' : '.';
    return lit;
  };
  auto& box = On<Game::Interaction::BulletsContainer>("Box");
  EXPECT_EQ(shown(), "##...");
  box.Deposit(4);
  // Four, not 2 + 4: a deposit sets the amount instead of adding to it.
  EXPECT_EQ(shown(), "####.");
  box.Deposit(1);
  EXPECT_EQ(box.BulletAmount(), 1);
  // Withdrawing hands over everything in the box and leaves it at 0.
  EXPECT_EQ(box.Withdraw(), 1);
  EXPECT_EQ(box.BulletAmount(), 0);
  EXPECT_EQ(shown(), ".....");
}

}  // namespace
}  // namespace Orvalis::Testing
