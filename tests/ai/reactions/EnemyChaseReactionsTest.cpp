// Level objects that follow the enemies' chases, sleep and own zones, on enemies of the test
// level: the guarded door between two chasers, the 2 s block after a temporary disabling, and an
// enemy kept deaf and blind outside its zones.
#include <gtest/gtest.h>

#include "ai/reactions/ChaseReactions.h"
#include "ai/reactions/EnemyObjectShowers.h"
#include "ai/reactions/EnemyPlayerOnMyZoneBehaviour.h"
#include "ai/reactions/ReactionSceneTest.h"
#include "ai/reactions/SoundReactions.h"
#include "ai/zones/AIZoneLimits.h"
#include "core/services/IEnemiesStarter.h"
#include "interaction/Interactable.h"

namespace Orvalis::Testing {
namespace {

using namespace Game::IA;

// The level's list of enemies, as the enemies starter gives it.
class EnemyList final : public Engine::Component, public Game::IEnemiesStarter {
 public:
  // The pointers are not owned, and Enemies() hands out a copy, so a later change to this list
  // does not reach a caller that has already taken its own.
  std::vector<Engine::GameObject*> enemies;
  void HideEnemiesOnCutscene() override {}
  void ShowEnemiesAfterCutscene(bool) override {}
  std::vector<Engine::GameObject*> Enemies() const override { return enemies; }
};

// Members are built in the order they are declared: the door has to come before the interactable
// that is added to it, and both enemies before the constructor lists them.
struct GuardedDoorTest : ReactionSceneTest {
  Enemy a = MakeMortalEnemy({-3.0f, 0.0f, -3.0f}, "A");
  Enemy b = MakeMortalEnemy({3.0f, 0.0f, 3.0f}, "B");
  EnemyList& starter = Add<EnemyList>();
  Engine::GameObject& door = Create("Door");
  Game::Interaction::Interactable& interactable = door.AddComponent<Game::Interaction::Interactable>();
  // A pointer and not a reference, since the component is added in the constructor's body, after
  // the list of enemies has been filled.
  DisableInteractableWhileEnemyIsFollowingPlayer* guardDoor = nullptr;

  // The list is filled and handed over before the first frame. The tests raise enemy events right
  // after this constructor, so the component must have found its enemies by the end of that Step.
  GuardedDoorTest() {
    starter.enemies = {a.go, b.go};
    guardDoor = &React<DisableInteractableWhileEnemyIsFollowingPlayer>(door);
    guardDoor->SetEnemiesStarter(&starter);
    Step();
  }
  bool Usable() const { return interactable.Enabled(); }
};

TEST_F(GuardedDoorTest, the_latest_chase_event_decides_whichever_enemy_raised_it) {
  a.follow->OnStartFollowingPlayer.Raise();
  EXPECT_FALSE(Usable());
  b.follow->OnStopFollowingPlayer.Raise();
  EXPECT_TRUE(Usable());  // A still chases: nothing is counted
  // The door was just freed by B's stop, so it is closed again first. Otherwise the check after
  // A's death would hold even if the death did nothing.
  a.follow->OnStartFollowingPlayer.Raise();
  a.life->OnBeKilled.Raise();
  EXPECT_TRUE(Usable());
}

TEST_F(GuardedDoorTest, a_disabling_frees_the_door_blocks_chase_starts_for_two_seconds_and_its_end_guards_it_again) {
  a.follow->OnStartFollowingPlayer.Raise();
  // This disabling opens the door closed by the chase and starts the block. At 1.5 s a start by B
  // is ignored, so the block covers the other enemy too; at 2.1 s the same event closes the door.
  a.disabling->OnTemporarilyDisabled.Raise(true);
  EXPECT_TRUE(Usable());
  StepSeconds(1.5);
  b.follow->OnStartFollowingPlayer.Raise();
  EXPECT_TRUE(Usable());
  StepSeconds(0.6);
  b.follow->OnStartFollowingPlayer.Raise();
  EXPECT_FALSE(Usable());
  // B's stop opens the door again, so the closing seen below can come just from the end of A's
  // disabling.
  b.follow->OnStopFollowingPlayer.Raise();
  a.disabling->OnTemporarilyDisabled.Raise(false);
  EXPECT_FALSE(Usable());  // the disabling's end counts as a chase start
}

TEST_F(GuardedDoorTest, a_block_running_when_the_component_is_destroyed_never_subscribes_it_again) {
  a.disabling->OnTemporarilyDisabled.Raise(true);
  StepSeconds(1.0);
  // The component goes away 1 s into the block, and the next 1.5 s carry time to 2.5 s, past the
  // moment the block would have ended. The door was left usable, so a chase start that still got
  // through would show as a closed door.
  Engine::Destroy(*guardDoor);
  StepSeconds(1.5);
  a.follow->OnStartFollowingPlayer.Raise();
  EXPECT_TRUE(Usable());
}

TEST_F(GuardedDoorTest, a_chase_start_and_a_sleep_switch_the_objects_that_follow_them) {
  Engine::GameObject& flag = Create("Flag");
  // The flag and the dream start inactive, so finding them active proves that the event switched
  // them.
  flag.SetActive(false);
  auto& showFlag = React<ActiveObjectOnFollowPlayer>(door);
  // The component sits on the door yet follows A's chase, because the source of the event is
  // passed in and need not be on the same object.
  showFlag.Set(&flag, a.follow);
  Engine::GameObject& dream = Create("Dream", &a.go->transform());
  dream.SetActive(false);
  React<ActiveObjectWhileSleeping>(*a.go).SetObjectToActive(&dream);
  Engine::GameObject& hat = Create("Hat", &a.go->transform());
  auto& provider = React<EnemyObjectShowerProvider>(*a.go);
  // The hat is the first form and there is no second one. The provider chooses the object, the
  // shower shows or hides it, and the reaction two steps below hides it through the shower when
  // the chase starts.
  provider.ChangeSet(&hat, nullptr);
  auto& shower = React<EnemyObjectShower>(*a.go);
  shower.SetProvider(&provider);
  ReactBelow<HideObjectOnFollowPlayer>(*a.go).SetShower(&shower);
  Step();

  a.rest->OnStartSleeping.Raise();
  EXPECT_TRUE(dream.ActiveSelf());
  a.rest->OnStopSleeping.Raise();
  EXPECT_FALSE(dream.ActiveSelf());
  // One event drives two independent reactions: the flag appears and the hat disappears.
  a.follow->OnStartFollowingPlayer.Raise();
  EXPECT_TRUE(flag.ActiveSelf());
  EXPECT_FALSE(hat.ActiveSelf());
  // Hiding is not final, as a later request to the same shower brings the hat back.
  shower.ShowObject();
  EXPECT_TRUE(hat.ActiveSelf());
}

// The own-zone guard: zone A is the enemy's.
class ZonedMovement final : public Game::Player::IPlayerMovement {
 public:
  // Not owned. The fixture points it at the player's detector, which is how the enemy's guard
  // learns of the zones the player enters; the rest of this class is inert.
  IA::IZoneDetector* zones = nullptr;
  void Move(Orvalis::Utils::BidimensionalInput) override {}
  void StopMovement() override {}
  bool CanMove() const override { return true; }
  void SetCanMove(bool) override {}
  float Speed() const override { return 0.0f; }
  void SetSpeed(float) override {}
  void SetSpeedModifier(float) override {}
  Engine::CharacterController* CharacterController() const override { return nullptr; }
  IA::IZoneDetector* ZoneDetector() const override { return zones; }
  void SetCharacterControllerPositionAndRotation(glm::vec3, glm::vec3) override {}
  void SetCharaterHeightAndStepOffset(float, float) override {}
};

// The guard comes first because the limits and the zone behaviour are added to its object. The
// subscription comes last, after the counter and the behaviour it uses, and is thus released
// first.
struct OwnZoneTest : ReactionSceneTest {
  Enemy guard = MakeEnemy({-3.0f, 0.0f, -3.0f});
  EnemyZoneDetector& playerZones = Create("PlayerZones").AddComponent<EnemyZoneDetector>();
  ZonedMovement movement;
  AIZoneLimits& limits = guard.go->AddComponent<AIZoneLimits>();
  EnemyPlayerOnMyZoneBehaviour& own = React<EnemyPlayerOnMyZoneBehaviour>(*guard.go);
  int left = 0;
  Engine::Subscription leaving = own.OnLeaveMyZone.Add([this] { ++left; });

  OwnZoneTest() {
    playerZones.Inject(&restarter, &tokens);
    movement.zones = &playerZones;
    player.movement = &movement;
    // Zone A is the enemy's single zone, which makes zone B foreign ground in the tests.
    limits.SetWalkableZones({zoneA});
    own.SetMyZoneLimits(&limits);
    ReactBelow<PlaySoundOnLeaveMyZone>(*guard.go, R"({"audioNamesEffect": ["Grr"]})").SetZoneBehaviour(&own);
    // The enemy starts after its zones, its sound and the player's movement are wired, so nothing
    // it does at the start finds a half-built setup.
    Start(guard);
  }
  // The movement belongs to this struct and is destroyed before the base that holds the player, so
  // the player must let go of it here.
  ~OwnZoneTest() override { player.movement = nullptr; }
};

TEST_F(OwnZoneTest, the_level_starts_with_the_enemy_deaf_and_blind_and_hearing_follows_the_player_into_its_zones) {
  // The counters may already have moved while the fixture started the enemy, so the test compares
  // differences and not totals.
  const int stopsBefore = guard.hearing->stopped;
  const int closedBefore = guard.sight->stopped;
  restarter.StartLevel();
  EXPECT_EQ(guard.hearing->stopped, stopsBefore + 1);
  EXPECT_EQ(guard.sight->stopped, closedBefore + 1);  // blind, then back on patrol
  EXPECT_EQ(guard.Current(), State::Patrol);

  // This name differs from zone A's in case alone, so it has to be treated as a foreign zone.
  auto& lowercase = Zone<ZoneTrigger>("zonea", {40.0f, 1.0f, 0.0f}, {2.0f, 2.0f, 2.0f}, {{40.0f, 0.0f, 0.0f}});
  const int begunBefore = guard.hearing->begun;
  playerZones.OnEnterZone.Raise(zoneA, life.Token());
  EXPECT_EQ(guard.hearing->begun, begunBefore + 1);
  playerZones.OnEnterZone.Raise(&lowercase, life.Token());  // names match exactly, case included
  // One stop came from the level start and the second from the player entering the lowercase zone.
  EXPECT_EQ(guard.hearing->stopped, stopsBefore + 2);
  // These entries were raised on the player's detector, and the player's moves do not count as the
  // enemy leaving.
  EXPECT_EQ(left, 0);
}

TEST_F(OwnZoneTest, an_enemy_walking_out_of_its_zones_goes_deaf_and_blind_and_says_so) {
  restarter.StartLevel();
  // Taken after StartLevel, so the stops made by the start itself stay out of the count.
  const int stopsBefore = guard.hearing->stopped;
  const int closedBefore = guard.sight->stopped;
  // Entering its own zone changes nothing; the next entry, into zone B, is the one that counts as
  // leaving.
  guard.detector->OnEnterZone.Raise(zoneA, life.Token());
  EXPECT_EQ(left, 0);
  guard.detector->OnEnterZone.Raise(zoneB, life.Token());
  EXPECT_EQ(left, 1);
  EXPECT_EQ(guard.hearing->stopped, stopsBefore + 1);
  EXPECT_EQ(guard.sight->stopped, closedBefore + 1);
  // The sound is not tied to the detector: it follows the zone behaviour's own event, the same one
  // the counter listens to.
  EXPECT_EQ(audio.followed, std::vector<std::string>{"Grr"});
  restarter.EndGame();
  guard.detector->OnEnterZone.Raise(zoneB, life.Token());
  EXPECT_EQ(left, 1);  // disarmed at the end of the game
}

}  // namespace
}  // namespace Orvalis::Testing
