// The hunt's behaviours and the catch on the test level, frame by frame at 1/60 s: following the
// player's feet every half second and forgetting it, going to check a noise, searching from the
// last place seen, the catch test, the kill with its attack by posture, the stun, and the shock
// around an enemy that tries to catch.
#include <gtest/gtest.h>

#include "ai/EnemySceneTest.h"
#include "ai/behaviours/EnemyFollowPlayerBehaviour.h"
#include "ai/behaviours/EnemyGoToCheckLocationBehaviour.h"
#include "ai/behaviours/EnemyLookForPlayerBehaviour.h"
#include "ai/catch/ElectrocuteNearOnTryCatch.h"
#include "ai/catch/EnemyPlayerCatcher.h"
#include "ai/catch/EnemyPlayerHitter.h"
#include "ai/catch/EnemyPlayerKiller.h"
#include "ai/catch/EnemyPlayerStuner.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "player/TargetBehaviour.h"
#include "world/IElectrocutable.h"

namespace Orvalis::Testing {
namespace {

using Game::IA::Location;
using Game::IA::State;
using Game::IA::Transition;

// The test level with a guard and a player body standing in room A.
struct HuntTest : EnemySceneTest {
  // Members are initialised in declaration order after the scene base, so the fixtures derived
  // from this one can already add behaviours to guard in their own member initialisers.
  Enemy guard = MakeEnemy({-3.0f, 0.0f, -3.0f});
  Engine::GameObject& playerRoot = Create("Player");
  // Feet and CheckPoint hang under the capsule, so moving the capsule carries both along while the
  // root stays where it is.
  Engine::GameObject& capsule = Create("Capsule", &playerRoot.transform());
  Engine::GameObject& feet = Create("Feet", &capsule.transform());
  Engine::GameObject& check = Create("CheckPoint", &capsule.transform());
  Engine::CharacterController& body = capsule.AddComponent<Engine::CharacterController>();
  Game::IA::TargetBehaviour& target = playerRoot.AddComponent<Game::IA::TargetBehaviour>();
  EnemyTestMovement movement;
  std::vector<glm::vec3> announced;
  // Source of the token given to the behaviour calls; cancelling it is how a test interrupts a
  // kill or a stun.
  Engine::CancellationTokenSource run;

  HuntTest() {
    // 0.9 is half the body's height of 1.8, so the capsule stands on the ground. The feet then lie
    // at height 0 and the check point at 0.9 + 0.6 = 1.5.
    capsule.transform().SetPosition({0.0f, 0.9f, 0.0f});
    body.SetRadius(0.3f);
    body.SetHeight(1.8f);
    feet.transform().SetLocalPosition({0.0f, -0.9f, 0.0f});
    check.transform().SetLocalPosition({0.0f, 0.6f, 0.0f});
    target.SetParts(&body, &check.transform(), &feet.transform());
    movement.body = &body;
    player.target = &target;
    player.movement = &movement;
  }

  // Takes a point on the ground, not the capsule's centre: {2, 0, 1} puts the capsule at {2, 0.9,
  // 1} and the feet at {2, 0, 1}. Each call also costs one frame, which matters when a timed task
  // is already running.
  void PlayerAt(glm::vec3 groundPoint) {
    capsule.transform().SetPosition(groundPoint + glm::vec3(0.0f, 0.9f, 0.0f));
    Step();  // physics takes the move at its next step
  }

  // Puts one more component on a guard that is already built. The tests call its methods
  // themselves instead of changing the guard's state, so each behaviour is tried apart from the
  // AI's transitions.
  template <class B>
  B& AddBehaviour() {
    Engine::Runtime::ConstructionScope scope(runtime);
    return guard.go->AddComponent<B>();
  }

  // The subscription is handed to the caller, who has to keep it for as long as announcements are
  // to be recorded.
  void Record(Game::IA::IEnemyBehaviour& behaviour, Engine::Subscription& into) {
    into = behaviour.OnTargetNewPositionFound.Add([this](glm::vec3 p) { announced.push_back(p); });
  }

  // Looks at the next state as well as the current one, because an attack that has just started
  // may still be blending in.
  bool AttackIs(const char* state) const {
    return guard.anim->GetCurrentAnimatorStateInfo(0).IsName(state) ||
           guard.anim->GetNextAnimatorStateInfo(0).IsName(state);
  }
};

// --- Following the player ---------------------------------------------------------------------

struct FollowTest : HuntTest {
  // Declared ahead of the subscriptions below, whose initialisers use it.
  Game::IA::EnemyFollowPlayerBehaviour& follow = AddBehaviour<Game::IA::EnemyFollowPlayerBehaviour>();
  Engine::Subscription recording;
  // The three events share one list, so a test can check their order and not only that they
  // happened.
  std::vector<std::string> events;
  Engine::Subscription stopping = follow.OnStopFollowingPlayer.Add([this] { events.push_back("stop"); });
  Engine::Subscription ending = follow.OnEndBehaviour.Add([this] { events.push_back("end"); });
  Engine::Subscription reacting = follow.OnSeePlayerReaction.Add([this] { events.push_back("reaction"); });

  FollowTest() {
    follow.Inject(&player, &time);
    Record(follow, recording);
  }
  // The task is not awaited; the chase goes on as the test steps frames.
  void Begin() { follow.BeginBehaviour(guard.animator, run.Token()).Forget(); }
};

// One announcement is made inside Begin, before any frame, and 2.0 / 0.5 = 4 more follow, which
// makes 5.
TEST_F(FollowTest, the_player_s_feet_are_announced_at_once_and_every_half_second_while_running) {
  PlayerAt({2.0f, 0.0f, 1.0f});
  Begin();
  ASSERT_EQ(announced.size(), 1u);
  EXPECT_FLOAT_EQ(announced[0].x, 2.0f);
  EXPECT_TRUE(follow.FollowingPlayer());
  EXPECT_TRUE(guard.animator->Running());
  EXPECT_TRUE(events.empty());  // no reaction in the enemy's first 10 s
  StepSeconds(2.0);
  EXPECT_EQ(announced.size(), 5u);
}

// The chase begins at 0 s, is finished at 0.1 s and begins again at 0.2 s, while the first loop is
// still in its half-second wait. Clearing the list drops the announcements made so far, so one
// loop adds 4 in the next 2 s and two loops would add about twice that.
TEST_F(FollowTest, a_behaviour_begun_again_while_its_loop_waits_keeps_one_loop) {
  Begin();
  Step(6);
  follow.SetBehaviourFinished();
  Step(6);
  Begin();
  announced.clear();
  StepSeconds(2.0);
  // One loop: one announcement each half second, not two.
  EXPECT_EQ(announced.size(), 4u);
}

// Nothing is raised by 3.45 s and both events have come by 4.05 s, either side of the four
// seconds.
TEST_F(FollowTest, sight_lost_for_four_seconds_ends_the_chase_stop_before_end) {
  Begin();
  follow.DoOnStopSeeingPlayer(run.Token()).Forget();
  StepSeconds(3.45);
  EXPECT_TRUE(events.empty());
  StepSeconds(0.6);
  EXPECT_EQ(events, (std::vector<std::string>{"stop", "end"}));
  EXPECT_FALSE(follow.FollowingPlayer());
}

// The player is out of sight for 3 s twice, 6 s in all, but the sighting in between sets the
// countdown back to 4, so neither stretch is long enough to end the chase.
TEST_F(FollowTest, the_player_seen_again_refills_the_forget_countdown) {
  Begin();
  follow.DoOnStopSeeingPlayer(run.Token()).Forget();
  StepSeconds(3.0);
  follow.DoOnSeePlayer(run.Token()).Forget();
  EXPECT_FLOAT_EQ(follow.CountdownToForgetPlayer(), 4.0f);
  follow.DoOnStopSeeingPlayer(run.Token()).Forget();
  StepSeconds(3.0);
  EXPECT_TRUE(follow.FollowingPlayer());
  EXPECT_TRUE(events.empty());
}

TEST_F(FollowTest, with_no_least_time_between_reactions_the_reaction_plays_at_every_begin) {
  // The first two values are the half second and the four seconds seen in the tests above. The
  // third is the least time between reactions; at zero it no longer holds back the reaction at the
  // very first begin.
  follow.SetTimes(0.5f, 4.0f, 0.0f);
  Begin();
  EXPECT_EQ(events, std::vector<std::string>{"reaction"});
  EXPECT_TRUE(guard.animator->SeePlayerReactionPlaying());
  // Running is checked only after the reaction has had time to play out.
  StepSeconds(1.1);
  EXPECT_TRUE(guard.animator->Running());
}

// --- Going to check and searching --------------------------------------------------------------

TEST_F(HuntTest, going_to_check_follows_noises_of_its_own_location_and_stands_two_seconds) {
  auto& checking = AddBehaviour<Game::IA::EnemyGoToCheckLocationBehaviour>();
  checking.Inject(&time);
  // Gives HearNoise an answer of its own, which is how the result of the second noise can be told
  // from the Patrol fallback.
  checking.SetOnTransition(Transition::HearNoise, State::GoToCheckLocation);
  Engine::Subscription recording;
  Record(checking, recording);
  guard.detector->ForceZone(zoneA);
  checking.BeginBehaviour(guard.animator, run.Token()).Forget();
  EXPECT_TRUE(announced.empty());  // it goes on to the place announced before
  auto own = checking.DoOnHearNoise({1.0f, 0.0f, 1.0f}, Location::Initial, run.Token());
  // A noise of another location is not announced, yet it is still answered with the state from the
  // HearNoise row.
  auto other = checking.DoOnHearNoise({12.0f, 0.0f, 1.0f}, static_cast<Location>(3), run.Token());
  ASSERT_EQ(announced.size(), 1u);
  EXPECT_FLOAT_EQ(announced[0].x, 1.0f);
  EXPECT_EQ(other.Result(), State::GoToCheckLocation);
  auto reached = checking.DoOnTargetReached(run.Token());
  // The stand is checked from both sides of two seconds: pending at 1.9 s and complete at 2.1 s.
  StepSeconds(1.9);
  EXPECT_FALSE(reached.IsCompleted());
  StepSeconds(0.2);
  ASSERT_TRUE(reached.IsCompleted());
  EXPECT_EQ(reached.Result(), State::Patrol);  // no row for TargetReached
}

TEST_F(HuntTest, the_aggressive_check_runs_with_its_eyes_opened_and_logs_its_choice) {
  auto& checking = AddBehaviour<Game::IA::EnemyAggressiveGoToCheckLocationBehaviour>();
  int opened = 0;
  // Subscribed before BeginBehaviour, since the eyes are opened within that call.
  Engine::Subscription eyes = checking.OnOpenEyes.Add([&] { ++opened; });
  guard.detector->ForceZone(zoneA);
  checking.BeginBehaviour(guard.animator, run.Token()).Forget();
  EXPECT_EQ(opened, 1);
  EXPECT_TRUE(guard.animator->Running());
  EXPECT_TRUE(checking.IsAgressiveBehaviour());
  // The location differs from the one of the forced zone, which leads to the branch that logs the
  // mismatch.
  checking.DoOnHearNoise({1.0f, 0.0f, 1.0f}, static_cast<Location>(3), run.Token()).Forget();
  EXPECT_TRUE(log.Contains("MAL el location del ruido no es el mismo"));
}

TEST_F(HuntTest, the_search_starts_from_the_last_place_and_any_noise_redirects_it) {
  auto& search = AddBehaviour<Game::IA::EnemyLookForPlayerBehaviour>();
  search.Inject(&zones);
  Engine::Subscription recording;
  Record(search, recording);
  // The guard is not put through Start here, so the zones and the animator are initialised by hand
  // before the search begins.
  zones.OnStartGame();
  guard.animator->Init(guard.walker);
  guard.detector->ForceZone(zoneA);
  search.BeginBehaviour(guard.animator, run.Token()).Forget();
  EXPECT_TRUE(search.LookingForPlayer());
  ASSERT_EQ(announced.size(), 1u);
  EXPECT_GT(announced[0].x, 9.0f);  // a waypoint of zone B, next to zone A
  // The location is a different one on purpose: the search follows the noise anyway, where going
  // to check would not announce it.
  search.DoOnHearNoise({-1.0f, 0.0f, 2.0f}, Location::SilentLocation, run.Token()).Forget();
  ASSERT_EQ(announced.size(), 2u);
  EXPECT_FLOAT_EQ(announced[1].x, -1.0f);
  search.DoOnSeePlayer(run.Token()).Forget();
  EXPECT_FALSE(search.LookingForPlayer());
}

// --- The catch -----------------------------------------------------------------------------------

struct CatchTest : HuntTest {
  Engine::GameObject& eyes = Create("Eyes", &guard.go->transform());
  Game::IA::EnemyPlayerCatcher& catcher = AddBehaviour<Game::IA::EnemyPlayerCatcher>();
  int reports = 0;
  Engine::Subscription catching = catcher.OnCatchPlayer.Add([this](Engine::Transform*) { ++reports; });

  CatchTest() {
    eyes.transform().SetLocalPosition({0.0f, 1.5f, 0.0f});
    // In Easy a stopped catcher can be switched on again, which the test of the switches relies
    // on; the Ghost test overrides this.
    settings.SetDifficultyMode(Data::DifficultyMode::Easy);
    catcher.Inject(&player, &settings);
    // The eyes are where the line of sight starts, and the mask names the layers that can block
    // it.
    catcher.SetParts(&eyes.transform(), &guard.go->transform(), Engine::Physics::DefaultRaycastLayers);
    // With the guard at the origin, the z of a ground point is the player's distance along the
    // ground.
    guard.go->transform().SetPosition({0.0f, 0.0f, 0.0f});
  }
  // PlayerAt steps a frame of its own, during which the catcher may already report. Resetting the
  // count after it leaves the reports of exactly one frame.
  int ReportsAt(glm::vec3 groundPoint) {
    PlayerAt(groundPoint);
    reports = 0;
    Step();
    return reports;
  }
};

TEST_F(CatchTest, the_player_within_reach_in_sight_is_reported_every_frame_and_not_at_exactly_reach) {
  EXPECT_EQ(ReportsAt({0.0f, 0.0f, 0.9f}), 1);
  // The count is not reset here, so three more frames bring it from 1 to 4.
  Step(3);
  EXPECT_EQ(reports, 4);
  EXPECT_EQ(ReportsAt({0.0f, 0.0f, 1.0f}), 0);  // feet at 1 m; the check point is farther
  EXPECT_EQ(ReportsAt({0.0f, 0.0f, 3.0f}), 0);
}

// Each condition is put back before the next one is broken, so a 0 can be traced to the one just
// changed. The 1 after BeginAbility shows that everything before it was indeed restored.
TEST_F(CatchTest, mask_visibility_catchability_and_the_switch_each_stop_the_catch) {
  target.SetMaskedToEnemiesWithLevel(1);
  EXPECT_EQ(ReportsAt({0.0f, 0.0f, 0.8f}), 0);
  target.SetMaskedToEnemiesWithLevel(0);
  target.SetIsVisible(false);
  EXPECT_EQ(ReportsAt({0.0f, 0.0f, 0.8f}), 0);
  target.SetIsVisible(true);
  player.catchable = false;
  EXPECT_EQ(ReportsAt({0.0f, 0.0f, 0.8f}), 0);
  player.catchable = true;
  catcher.StopAbility();
  EXPECT_EQ(ReportsAt({0.0f, 0.0f, 0.8f}), 0);
  catcher.BeginAbility();
  EXPECT_EQ(ReportsAt({0.0f, 0.0f, 0.8f}), 1);
  // Disabling is stronger than stopping: a later BeginAbility does not undo it.
  catcher.DisableAbility();
  catcher.BeginAbility();
  EXPECT_EQ(ReportsAt({0.0f, 0.0f, 0.8f}), 0);
}

// The same two calls that bring the catcher back in Easy leave it off here. CanCatch is asked
// directly, so the player's position plays no part.
TEST_F(CatchTest, in_ghost_mode_a_stopped_catcher_stays_off) {
  settings.SetDifficultyMode(Data::DifficultyMode::Ghost);
  catcher.StopAbility();
  catcher.BeginAbility();
  EXPECT_FALSE(catcher.CanCatch());
}

TEST_F(CatchTest, a_wall_on_a_checked_layer_hides_the_player_and_one_on_another_layer_does_not) {
  Engine::GameObject& wall = Create("Wall");
  // A line from the eyes, at height 1.5, to feet 0.9 m away passes z 0.3 at height 1.0. The wall,
  // 2 m high and centred at 0.5, spans heights -0.5 to 1.5 and so stands in its way.
  wall.transform().SetPosition({0.0f, 0.5f, 0.3f});
  wall.SetLayer(8);
  auto& box = wall.AddComponent<Engine::BoxCollider>();
  box.SetSize({2.0f, 2.0f, 0.05f});
  EXPECT_EQ(ReportsAt({0.0f, 0.0f, 0.9f}), 0);
  // Clears only the bit of layer 8 and keeps the other layers of the mask. The wall stays in place
  // but no longer blocks the view.
  catcher.SetParts(&eyes.transform(), &guard.go->transform(), Engine::Physics::DefaultRaycastLayers & ~(1u << 8));
  EXPECT_EQ(ReportsAt({0.0f, 0.0f, 0.9f}), 1);
}

// --- Kill and stun -------------------------------------------------------------------------------

struct KillTest : HuntTest {
  Game::IA::EnemyPlayerHitter& hitter = AddBehaviour<Game::IA::EnemyPlayerHitter>();
  Game::IA::EnemyPlayerKiller& killer = AddBehaviour<Game::IA::EnemyPlayerKiller>();
  // Holds both events in order, so a death reported without a beginning, or before it, would show.
  std::vector<std::string> events;
  Engine::Subscription begin = killer.OnKillPlayerBegin.Add([this] { events.push_back("begin"); });
  Engine::Subscription dead = killer.OnPlayerIsDead.Add([this] { events.push_back("dead"); });

  KillTest() {
    hitter.Inject(&player, nullptr, &time);
    hitter.SetAnimatorAbility(guard.animator);
    killer.SetHitter(&hitter);
    guard.animator->Init(guard.walker);
    Step();
  }
  Engine::Task<> Kill() { return killer.Kill(guard.animator, {}, run.Token()); }
};

// Everything up to the attack happens inside the call, before a frame is stepped. The task is
// still pending at 2.65 s and complete at 2.75 s.
TEST_F(KillTest, the_kill_freezes_the_player_attacks_scares_and_reports_death_after_2_7_s) {
  Engine::Task<> kill = Kill();
  EXPECT_EQ(events, std::vector<std::string>{"begin"});
  EXPECT_FALSE(player.canMove);
  EXPECT_FALSE(player.canLook);
  EXPECT_EQ(player.jumpScares, 1);
  EXPECT_TRUE(AttackIs("Attack"));
  StepSeconds(2.65);
  EXPECT_FALSE(kill.IsCompleted());
  StepSeconds(0.1);
  EXPECT_TRUE(kill.IsCompleted());
  EXPECT_EQ(events, (std::vector<std::string>{"begin", "dead"}));
}

// The cancellation comes at 1.0 s of the 2.7 s. The task completes all the same, so its completion
// alone does not mean that the player died; OnPlayerIsDead does.
TEST_F(KillTest, a_kill_cancelled_during_the_attack_reports_no_death) {
  Engine::Task<> kill = Kill();
  StepSeconds(1.0);
  run.Cancel();
  StepSeconds(0.1);
  EXPECT_TRUE(kill.IsCompleted());
  EXPECT_EQ(events, std::vector<std::string>{"begin"});
}

// The enemy is checked before OnKillPlayerBegin, so not even the beginning is raised, and the task
// is complete without a frame.
TEST_F(KillTest, a_dead_enemy_kills_nobody_and_raises_nothing) {
  guard.killable->alive = false;
  Engine::Task<> kill = Kill();
  EXPECT_TRUE(kill.IsCompleted());
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(player.jumpScares, 0);
}

// The first two flags are set on the enemy's animator, the other two on the player; state is the
// animator state expected to be playing or blending in.
struct PostureCase {
  bool enemyCrouch, enemyClimb, standing, canStandup;
  const char* state;
};
class AttackPostureTest : public KillTest, public testing::WithParamInterface<PostureCase> {};

// A climbing or crouching enemy has an attack of its own. Otherwise a player who stands, or who
// could stand up, gets the ordinary attack, and DownAttack is left for one who can do neither.
TEST_P(AttackPostureTest, the_attack_follows_the_enemys_state_and_the_players_posture) {
  const PostureCase& c = GetParam();
  guard.anim->SetBool("crouch", c.enemyCrouch);
  guard.anim->SetBool("climb", c.enemyClimb);
  player.standing = c.standing;
  player.canStandup = c.canStandup;
  Kill().Forget();
  EXPECT_TRUE(AttackIs(c.state)) << c.state;
}
INSTANTIATE_TEST_SUITE_P(Postures, AttackPostureTest,
                         testing::Values(PostureCase{false, true, false, false, "AttackClimbing"},
                                         PostureCase{true, false, false, false, "CrouchAttack"},
                                         PostureCase{false, false, true, false, "Attack"},
                                         PostureCase{false, false, false, true, "Attack"},
                                         PostureCase{false, false, false, false, "DownAttack"}));

struct StunTest : HuntTest {
  Game::IA::EnemyPlayerStuner& stuner = AddBehaviour<Game::IA::EnemyPlayerStuner>();
  Engine::GameObject& catchAt = Create("KillPosition", &guard.go->transform());
  int onStun = 0;
  Engine::Subscription stunning = stuner.OnStun.Add([this] { ++onStun; });

  StunTest() {
    stuner.Inject(&player, &time);
    stuner.SetAnimatorAbility(guard.animator);
    guard.animator->Init(guard.walker);
    // Places the guard at the origin, so the z given to PlayerAt is the distance between the two.
    guard.go->transform().SetPosition({0.0f, 0.0f, 0.0f});
    Step();
  }
};

// The second call returns a finished task at once and leaves the first one running. After 0.4 s,
// past the 350 ms, both counters stand at 1 and not 2.
TEST_F(StunTest, the_player_still_near_after_350_ms_is_stunned_and_a_second_stun_meanwhile_does_nothing) {
  PlayerAt({0.0f, 0.0f, 1.0f});
  Engine::Task<> stun = stuner.StunPlayer(&catchAt.transform(), run.Token());
  EXPECT_TRUE(stuner.StuningPlayer());
  EXPECT_TRUE(guard.animator->InteractingWithPlayer());
  EXPECT_TRUE(stuner.StunPlayer(&catchAt.transform(), run.Token()).IsCompleted());
  StepSeconds(0.4);
  EXPECT_TRUE(stun.IsCompleted());
  EXPECT_EQ(onStun, 1);
  EXPECT_EQ(player.stuns, 1);
  EXPECT_FALSE(stuner.StuningPlayer());
}

// The player is 1 m away when the stun begins and 2.8 m away when the wait ends. The later
// position decides, so being near at the start is not enough.
TEST_F(StunTest, a_player_who_stepped_away_is_not_stunned) {
  PlayerAt({0.0f, 0.0f, 1.0f});
  Engine::Task<> stun = stuner.StunPlayer(&catchAt.transform(), run.Token());
  PlayerAt({0.0f, 0.0f, 2.8f});
  StepSeconds(0.4);
  EXPECT_TRUE(stun.IsCompleted());
  EXPECT_EQ(player.stuns, 0);
}

// Five frames are about 0.08 s, well inside the 350 ms wait, and two more let the cancelled task
// wind up. If the flags stayed set, the next call would be turned away like the second stun in the
// test above.
TEST_F(StunTest, a_cancelled_stun_clears_its_flags_so_the_enemy_can_stun_again) {
  PlayerAt({0.0f, 0.0f, 1.0f});
  Engine::Task<> stun = stuner.StunPlayer(&catchAt.transform(), run.Token());
  Step(5);
  run.Cancel();
  Step(2);
  EXPECT_TRUE(stun.IsCompleted());
  EXPECT_FALSE(stuner.StuningPlayer());
  EXPECT_FALSE(guard.animator->InteractingWithPlayer());
  // A new source is needed, because the token of run stays cancelled.
  Engine::CancellationTokenSource again;
  Engine::Task<> second = stuner.StunPlayer(&catchAt.transform(), again.Token());
  StepSeconds(0.4);
  // Only the second attempt counts; the cancelled one stunned nobody.
  EXPECT_EQ(player.stuns, 1);
}

// --- The shock around an enemy that tries to catch -------------------------------------------

// Counts the shocks it takes.
class Shockable final : public Engine::Component, public Game::Environment::IElectrocutable {
 public:
  int shocks = 0;
  bool Electrocuted() const override { return false; }
  Engine::Task<> Electrocute() override {
    ++shocks;
    return {};
  }
  // Passes on to the other overload, so a shock is counted once whichever of the two is called.
  Engine::Task<> Electrocute(float) override { return Electrocute(); }
};

struct ElectrocuteNearTest : HuntTest {
  Engine::GameObject& shockObject = Create("Shock", &guard.go->transform());
  Engine::SphereCollider& sphere = shockObject.AddComponent<Engine::SphereCollider>();
  Game::IA::ElectrocuteNearOnTryCatch* shock = nullptr;
  // Sits on the guard itself, whose body lies inside the sphere, so a shock that failed to leave
  // out its own enemy would be counted.
  Shockable& self = guard.go->AddComponent<Shockable>();

  ElectrocuteNearTest() {
    guard.go->transform().SetPosition({0.0f, 0.0f, 0.0f});
    guard.go->AddComponent<Engine::BoxCollider>().SetSize({0.6f, 1.8f, 0.6f});  // the enemy's own body
    // The puddles have no rigidbody, so the trigger brings the one needed for contacts to be
    // noticed. Being kinematic, it is not moved by gravity or collisions.
    shockObject.AddComponent<Engine::Rigidbody>().SetIsKinematic(true);
    // The puddle at 1 m along x lies within this radius, while the nearest side of the one at 3 m
    // is still 2.8 m away.
    sphere.SetRadius(1.5f);
    Engine::Runtime::ConstructionScope scope(runtime);
    shock = &shockObject.AddComponent<Game::IA::ElectrocuteNearOnTryCatch>();
    shock->SetParts(guard.animator, guard.disabler);
  }
  // Steps no frame itself; the caller has to step before physics can notice the new collider.
  Shockable& ShockableAt(glm::vec3 at) {
    Engine::GameObject& go = Create("Puddle");
    go.transform().SetPosition(at);
    go.AddComponent<Engine::BoxCollider>().SetSize({0.4f, 0.4f, 0.4f});
    return go.AddComponent<Shockable>();
  }
};

// The first puddle is shocked once for each arming, twice in all. The one added while the trigger
// is off gets nothing until the next catch attempt.
TEST_F(ElectrocuteNearTest, the_trigger_is_armed_by_a_catch_attempt_and_disarmed_by_disabling_the_ai) {
  Step();
  // The fixture sets neither of these: the component turns the sphere into a trigger and switches
  // it off until it is needed.
  EXPECT_TRUE(sphere.IsTrigger());
  EXPECT_FALSE(sphere.Enabled());
  Shockable& near = ShockableAt({1.0f, 0.5f, 0.0f});
  Shockable& far = ShockableAt({3.0f, 0.5f, 0.0f});
  Step(3);
  EXPECT_EQ(near.shocks, 0) << "off until the enemy tries to catch";

  guard.animator->PlayCatchAnimation();
  // Three frames pass but only one shock is counted, so staying inside the sphere does not repeat
  // it.
  Step(3);
  EXPECT_EQ(near.shocks, 1) << "once, on entering";
  EXPECT_EQ(far.shocks, 0);
  EXPECT_EQ(self.shocks, 0) << "the enemy's own body is not shocked";

  guard.disabler->DisableAI();
  EXPECT_FALSE(sphere.Enabled());
  Shockable& later = ShockableAt({0.0f, 0.5f, 1.0f});
  Step(3);
  EXPECT_EQ(later.shocks, 0);

  // A new attempt arms the trigger again even after the AI was disabled. The first puddle has not
  // moved, but the sphere switched back on counts it as entering anew.
  guard.animator->PlayCatchAnimation();
  Step(3);
  EXPECT_EQ(near.shocks, 2);
  EXPECT_EQ(later.shocks, 1);
}

}  // namespace
}  // namespace Orvalis::Testing
