// Trigger-driven and idle enemy animations with real triggers: a guard patrolling east along
// z = -3 in room A of the test level (a capsule on a kinematic body) walks into the volume
// around (0, 1, -3). Clips: Wave 0.5 s, Bow 1.5 s, Shrug 0.25 s.
#include <gtest/gtest.h>

#include "ai/EnemySceneTest.h"
#include "ai/animation/EnemyDoAnimationOnTriggerEnter.h"
#include "ai/animation/EnemyIdleAnimations.h"
#include "core/checkable_events/CheckableEventsProvider.h"
#include "platform/animation/AnimationClip.h"
#include "platform/physics/CapsuleCollider.h"

namespace Orvalis::Testing {
namespace {

using Clips = Game::IA::IEnemyAnimator::Clips;

// Sends a patrolling guard into a trigger volume and checks what the component on that volume
// makes it do: play clips at a spot, run a sequence of steps, or idle. The constructor builds the
// volume and the path but no guard, so a test can first add and set up the component under test.
// Begin then makes the guard, records each custom clip's length and starts it. From there the
// tests step until a position or a clip is reached and compare the recorded clips, the
// announcements and the guard's place. The last test needs no volume and uses the plain scene.
struct TriggerAnimationTest : EnemySceneTest {
  CheckableEvents::CheckableEventsProvider events;
  std::shared_ptr<Engine::AnimationClip> wave = Engine::AnimationClip::Make("Wave", 0.5f);
  std::shared_ptr<Engine::AnimationClip> bow = Engine::AnimationClip::Make("Bow", 1.5f);
  std::shared_ptr<Engine::AnimationClip> shrug = Engine::AnimationClip::Make("Shrug", 0.25f);
  Engine::GameObject& volume = Create("Volume");
  Game::IA::CycleWayPointsPathProvider& path = Create("Path").AddComponent<Game::IA::CycleWayPointsPathProvider>();
  Enemy guard;
  std::vector<float> clipsPlayed;
  Engine::Subscription played;

  TriggerAnimationTest() {
    volume.transform().SetPosition({0.0f, 1.0f, -3.0f});
    auto& box = volume.AddComponent<Engine::BoxCollider>();
    // Centred on x = 0 and z = -3, the box spans x from -0.5 to 0.5 and z from -4 to -2, across
    // the guard's way.
    box.SetSize({1.0f, 2.0f, 2.0f});
    box.SetIsTrigger(true);
    Engine::GameObject& east = Create("East");
    east.transform().SetPosition({4.0f, 0.0f, -3.0f});
    // From x = -3 the first target is East at x = 4, so the guard has to cross the volume.
    path.SetPath({&east.AddComponent<Game::IA::ZoneWaypointData>(), zoneA->Waypoints().at(0)});
    pathPatrol = &path;
    // Must be set before Begin, which makes the guard these parts are added to.
    extraParts = [](Enemy& e) {
      e.agent->SetUpdateRotation(true);
      e.go->AddComponent<Engine::CapsuleCollider>();
      e.go->AddComponent<Engine::Rigidbody>().SetIsKinematic(true);
      // The sequence component compares this tag with the one given to its Set.
      e.go->SetTag("Enemy");
    };
  }
  void Begin() {
    guard = MakeEnemy({-3.0f, 0.0f, -3.0f});
    // Subscribed before Start, so that no clip can be missed.
    played = guard.animator->OnPlayCustomClip.Add([this](float length) { clipsPlayed.push_back(length); });
    Start(guard);
  }
  Engine::Transform& Place(const std::string& name, glm::vec3 at) {
    Engine::GameObject& go = Create(name);
    go.transform().SetPosition(at);
    return go.transform();
  }
  float X() const { return guard.go->transform().Position().x; }
};

struct SpotCase {
  bool running;
  bool modifier;  // the animator boolean "hit" set
  // Lengths in the order played: {0.5, 1.5} is Wave then Bow, {0.25} is Shrug alone.
  std::vector<float> clips;
  int done;
};
struct SpotTest : TriggerAnimationTest, testing::WithParamInterface<SpotCase> {};

TEST_P(SpotTest, a_walking_enemy_stops_at_the_spot_and_plays_while_a_running_one_goes_by) {
  const SpotCase& c = GetParam();
  auto& spot = volume.AddComponent<Game::IA::EnemyDoAnimationOnTriggerEnter>();
  spot.Inject(&events);
  spot.Set(&Place("Spot", {0.0f, 0.0f, -2.0f}), {wave, bow});
  // While "hit" is set these clips replace the normal list rather than add to it, hence the single
  // 0.25 in the second case.
  spot.SetModifier("hit", {shrug});
  spot.SetCheckableEventToAchieve("GuardWaved");
  int done = 0;
  Engine::Subscription s = spot.OnAnimationDone.Add([&] { ++done; });
  Begin();
  guard.anim->SetBool("hit", c.modifier);
  if (c.running) guard.walker->BeginAbility(true);
  // A running guard plays nothing, so its wait can end only by position: -0.3 is already past the
  // west face at -0.5.
  ASSERT_TRUE(StepUntil([&] { return X() > -0.3f || !clipsPlayed.empty(); }, 60 * 8));
  // Wave and Bow take 2 s together, which leaves time to finish the way to the spot and to walk
  // on.
  StepSeconds(4.0);
  EXPECT_EQ(clipsPlayed, c.clips);
  EXPECT_EQ(done, c.done);
  // The checkable event and OnAnimationDone must agree: achieved exactly when the animation was
  // announced as done.
  EXPECT_EQ(events.GetCheckableEvent("GuardWaved")->Achieved(), c.done == 1);
  if (c.done == 1) {
    // It played at the spot and walks on afterwards.
    EXPECT_TRUE(guard.walker->Walking());
  }
}

INSTANTIATE_TEST_SUITE_P(Entries, SpotTest,
                         testing::Values(SpotCase{false, false, {0.5f, 1.5f}, 1}, SpotCase{false, true, {0.25f}, 1},
                                         SpotCase{true, false, {}, 0}));

TEST_F(TriggerAnimationTest, the_spot_is_reached_before_the_clips_play) {
  auto& spot = volume.AddComponent<Game::IA::EnemyDoAnimationOnTriggerEnter>();
  // The spot lies one unit off the patrol line at z = -3, so the guard gets there only by leaving
  // its path.
  spot.Set(&Place("Spot", {0.0f, 0.0f, -2.0f}), {bow});
  Begin();
  ASSERT_TRUE(StepUntil([&] { return !clipsPlayed.empty(); }, 60 * 8));
  EXPECT_LT(glm::distance(guard.go->transform().Position(), glm::vec3(0.0f, 0.0f, -2.0f)), 0.2f);
  EXPECT_FALSE(guard.walker->Walking());
}

TEST_F(TriggerAnimationTest, seeing_the_player_during_the_clips_skips_the_rest_and_announces_nothing) {
  auto& spot = volume.AddComponent<Game::IA::EnemyDoAnimationOnTriggerEnter>();
  spot.Inject(&events);
  spot.Set(&Place("Spot", {0.0f, 0.0f, -2.0f}), {wave, bow});
  spot.SetCheckableEventToAchieve("GuardWaved");
  int done = 0;
  Engine::Subscription s = spot.OnAnimationDone.Add([&] { ++done; });
  Begin();
  ASSERT_TRUE(StepUntil([&] { return !clipsPlayed.empty(); }, 60 * 8));
  // The task is let go, not awaited; the reaction runs on under the scene's token while Wave is
  // still playing.
  guard.animator->SeePlayerReaction(life.Token()).Forget();
  // Longer than the 2 s of the whole list, so Bow would have shown up if it had not been skipped.
  StepSeconds(3.0);
  EXPECT_EQ(clipsPlayed, std::vector<float>{0.5f});
  EXPECT_EQ(done, 0);
  EXPECT_FALSE(events.GetCheckableEvent("GuardWaved")->Achieved());
}

TEST_F(TriggerAnimationTest, a_sequence_of_three_steps_announces_each_and_leaves_the_enemy_at_the_last_end) {
  auto& sequence = volume.AddComponent<Game::IA::EnemyDoAnimationSequenceOnTriggerEnter>();
  std::vector<Game::IA::AnimationWithTranslation> steps;
  steps.push_back({&Place("Begin1", {0.0f, 0.0f, -3.0f}), {wave}, &Place("End1", {0.0f, 0.0f, -2.0f})});
  // Each step begins where the one before it ended, so the three slides join up without a gap.
  steps.push_back({&Place("Begin2", {0.0f, 0.0f, -2.0f}), {wave}, &Place("End2", {0.0f, 0.0f, -1.0f})});
  steps.push_back({&Place("Begin3", {0.0f, 0.0f, -1.0f}), {wave, shrug}, &Place("End3", {1.0f, 0.0f, -1.0f})});
  sequence.Set("Enemy", std::move(steps));
  int done = 0;
  std::vector<glm::vec3> at;
  Engine::Subscription s = sequence.OnAnimationDone.Add([&] {
    ++done;
    // The position is taken at the moment of the announcement; once all three are done only the
    // last place could still be seen.
    at.push_back(guard.go->transform().Position());
  });
  Begin();
  ASSERT_TRUE(StepUntil([&] { return done == 3; }, 60 * 12));
  ASSERT_EQ(at.size(), 3u);
  // Each step slid the enemy to its end place during its first clip.
  EXPECT_LT(glm::distance(at[0], glm::vec3(0.0f, 0.0f, -2.0f)), 0.2f);
  EXPECT_LT(glm::distance(at[1], glm::vec3(0.0f, 0.0f, -1.0f)), 0.2f);
  EXPECT_LT(glm::distance(at[2], glm::vec3(1.0f, 0.0f, -1.0f)), 0.2f);
  EXPECT_EQ(clipsPlayed, (std::vector<float>{0.5f, 0.5f, 0.5f, 0.25f}));
}

TEST_F(TriggerAnimationTest, a_sequence_ignores_enemies_of_another_tag) {
  auto& sequence = volume.AddComponent<Game::IA::EnemyDoAnimationSequenceOnTriggerEnter>();
  std::vector<Game::IA::AnimationWithTranslation> steps;
  steps.push_back({&Place("Begin1", {0.0f, 0.0f, -3.0f}), {wave}, &Place("End1", {0.0f, 0.0f, -2.0f})});
  // The guard is tagged "Enemy", so a volume waiting for "Chef" has to let it pass.
  sequence.Set("Chef", std::move(steps));
  Begin();
  StepSeconds(6.0);
  EXPECT_TRUE(clipsPlayed.empty());
  // Beyond the east face at 0.5: the guard went through the volume and was not merely slow to
  // reach it.
  EXPECT_GT(X(), 1.0f);
}

struct IdleCase {
  bool following;
  bool stops;
};
struct IdleTriggerTest : TriggerAnimationTest, testing::WithParamInterface<IdleCase> {};

TEST_P(IdleTriggerTest, the_idle_volume_stops_an_enemy_unless_it_follows_the_player) {
  volume.AddComponent<Game::IA::EnemyIdleOnTriggerEnter>();
  Begin();
  // Set after Begin, which makes the guard, and while it is still well west of the volume.
  guard.follow->following = GetParam().following;
  // This is one unit short of the west face, so the contact falls within the two seconds that
  // follow.
  ASSERT_TRUE(StepUntil([&] { return X() > -1.5f; }, 60 * 8));
  StepSeconds(2.0);
  EXPECT_EQ(guard.walker->Walking(), !GetParam().stops);
  // Stopped as it touched the volume's west face (x = -0.5), or walked on through it.
  EXPECT_EQ(X() < -0.5f, GetParam().stops) << X();
}

INSTANTIATE_TEST_SUITE_P(Followers, IdleTriggerTest, testing::Values(IdleCase{false, true}, IdleCase{true, false}));

TEST_F(EnemySceneTest, the_random_idle_variant_is_drawn_among_the_animations_count) {
  Enemy guard = MakeEnemy({-3.0f, 0.0f, -3.0f});
  auto& idle = guard.go->AddComponent<Game::IA::EnemyIdleWithRandomAnimatorParameter>();
  // A count of 3 allows the variants 0, 1 and 2.
  idle.Set("recovery", 3, guard.anim, guard.walker);
  Step();
  float highest = 0.0f, lowest = 0.0f;
  // A single draw proves nothing, so the extremes are kept over 600 draws, with one damped frame
  // after each.
  for (int i = 0; i < 600; ++i) {
    guard.walker->OnWalkingDestinationReached.Raise();
    Step();
    const float value = guard.anim->GetFloat("recovery");
    highest = std::max(highest, value);
    lowest = std::min(lowest, value);
  }
  // Damped toward 0, 1 or 2: above 1 only when 2 was drawn, never beyond 2.
  EXPECT_GT(highest, 1.0f);
  EXPECT_LE(highest, 2.0f);
  EXPECT_GE(lowest, 0.0f);
}

}  // namespace
}  // namespace Orvalis::Testing
