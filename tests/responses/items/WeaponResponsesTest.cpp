// Moving bullets between the carried gun and an ammunition box, and recharging the remembered gun.
#include <gtest/gtest.h>

#include "core/ServiceDoubles.h"
#include "interaction/Interactable.h"
#include "interaction/WeaponsSceneTest.h"
#include "interaction/items/Grabbable.h"
#include "interaction/weapons/BulletsContainer.h"
#include "interaction/weapons/ProjectilGun.h"
#include "player/hands/WeaponsRecharger.h"

namespace Orvalis::Testing {
namespace {

using Game::Interaction::BulletsContainer;
using Game::Interaction::Weapons::Gun;

// A gun the player may carry, the player's weapons recharger, and a box with three bullets whose
// object also carries the responses, each used through its own interactable.
struct WeaponResponsesTest : WeaponsSceneTest {
  FakeItemsGrabber hands;
  // This and the two pointers below refer to components owned by their objects. SetUp fills them
  // in, the gun and the box after the scene is loaded and stepped.
  Game::Player::WeaponsRecharger* recharger = nullptr;
  Gun* gun = nullptr;
  BulletsContainer* box = nullptr;

  void SetUp() override {
    // The player gets its hands and its recharger before the scene is loaded, so both are in place
    // when the responses run.
    player->hands = &hands;
    recharger = &player->gameObject().AddComponent<Game::Player::WeaponsRecharger>();
    player->recharger = recharger;
    WriteBullet();
    LoadSceneJson(R"({"objects": [
      {"name": "Gun", "id": "gun", "components": [{"type": "Grabbable", "itemTransform": {"ref": "gun"}},
         {"type": "ProjectilGun", "bulletStartAmount": 2, "rechargedEventName": "GunLoaded", "bulletPrefab": "prefabs/Bullet.json"}]},
      {"name": "Box", "id": "box", "components": [{"type": "BulletsContainer", "startBulletsAmount": 3}]},
      {"name": "TakeBullets", "components": [{"type": "Interactable"},
         {"type": "RechargeWeaponFromBulletsContainerOnInteract", "bulletsContainer": {"ref": "box"}}]},
      {"name": "LeaveBullets", "components": [{"type": "Interactable"},
         {"type": "DepositCurrentWeaponBulletsOnInteract", "bulletsContainer": {"ref": "box"}}]},
      {"name": "Station", "components": [{"type": "Interactable"},
         {"type": "RechargeWeaponOnInteract", "bulletAmountToRecharge": 5}]}]})");
    Step();
    gun = &On<Gun>("Gun");
    box = &On<BulletsContainer>("Box");
  }
  // Carrying is kept in two places: the hands hold the grabbable and the recharger remembers the
  // gun. Emptying the hands leaves the recharger's memory as it was.
  void Carry() {
    hands.Carry(&On<Game::Interaction::Grabbable>("Gun"));
    recharger->SetCurrentWeapon(gun);
  }
  void Use(const std::string& name) {
    On<Game::Interaction::Interactable>(name).Interact({}).Forget();
    Step();
  }
};

TEST_F(WeaponResponsesTest, taking_a_boxs_bullets_recharges_the_carried_gun_and_empties_the_box) {
  Carry();
  // Takes away the 2 starting bullets, so the 3 expected afterwards are exactly those of the box.
  gun->Empty();
  Use("TakeBullets");
  EXPECT_EQ(gun->Bullets(), 3);
  EXPECT_EQ(box->BulletAmount(), 0);
  EXPECT_TRUE(events.GetCheckableEvent("GunLoaded")->Achieved());
}

TEST_F(WeaponResponsesTest, without_a_gun_the_box_keeps_its_bullets_and_the_recharger_says_so) {
  // Carry was not called, so the recharger has no gun. The box must not be emptied for a recharge
  // that does not take place.
  Use("TakeBullets");
  EXPECT_EQ(box->BulletAmount(), 3);
  EXPECT_TRUE(log.Contains("El weapons recharger no tiene arma. No deberia pasar esto nunca!"));
}

TEST_F(WeaponResponsesTest, depositing_adds_the_guns_bullets_to_the_box_and_empties_the_gun) {
  Carry();
  // The expected 6 is these 4 plus the gun's 2. The box's 3 starting bullets are not part of the
  // sum, so Deposit sets the amount and does not add to it.
  box->Deposit(4);
  Use("LeaveBullets");
  EXPECT_EQ(box->BulletAmount(), 6);
  EXPECT_EQ(gun->Bullets(), 0);
  // Emptying a gun is no recharge, so its recharged event stays open.
  EXPECT_FALSE(events.GetCheckableEvent("GunLoaded")->Achieved());
}

TEST_F(WeaponResponsesTest, depositing_with_empty_hands_changes_nothing) {
  Use("LeaveBullets");
  EXPECT_EQ(box->BulletAmount(), 3);
  EXPECT_EQ(gun->Bullets(), 2);
}

TEST_F(WeaponResponsesTest, a_station_recharges_the_remembered_gun_also_after_it_was_dropped) {
  Carry();
  // Drops the gun from the hands while the recharger still remembers it, and the station works
  // with the remembered one. It gives 5 bullets in total, not 2 + 5 = 7.
  hands.Carry(nullptr);
  Use("Station");
  EXPECT_EQ(gun->Bullets(), 5);
}

}  // namespace
}  // namespace Orvalis::Testing
