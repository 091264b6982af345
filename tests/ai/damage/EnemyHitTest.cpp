// Hits, traps, electricity and temporary disabling on a whole patrolling enemy of the test level,
// with real physics and navigation, frame by frame at 1/60 s.
#include <gtest/gtest.h>

#include "ai/EnemySceneTest.h"
#include "ai/catch/EnemyPlayerStuner.h"
#include "ai/damage/Electrocutables.h"
#include "ai/damage/Hittables.h"
#include "ai/damage/TrapReactions.h"
#include "interaction/items/Grabbable.h"
#include "platform/animation/AnimationClip.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collision.h"

namespace Orvalis::Testing {
namespace {

// Puts a guard through projectiles, items, an explosion, traps, shocks and temporary disabling,
// checking its state straight after the call and again some simulated seconds later. HitTest
// starts the guard on its patrol with three hittable components that share its hitter; TrapTest
// adds a trap to that, while the throw test builds a guard of its own and does not start it.
// Effects that take time return a task that moves on as the test steps frames. Elapsed time is
// therefore the sum of the StepSeconds calls, including the half second spent inside Walking and
// Frozen.
struct HitTest : EnemySceneTest {
  // Must stay the first member: members initialise in declaration order, and the components and
  // the subscription below are all built from guard.
  Enemy guard = MakeMortalEnemy({-3.0f, 0.0f, -3.0f});
  Game::IA::HittableByProjectil& projectil = guard.go->AddComponent<Game::IA::HittableByProjectil>();
  Game::IA::HittableByItem& item = guard.go->AddComponent<Game::IA::HittableByItem>();
  Game::IA::HittableByExplosion& explosion = guard.go->AddComponent<Game::IA::HittableByExplosion>();
  int killed = 0;
  Engine::Subscription k = guard.life->OnBeKilled.Add([this] { ++killed; });

  // The hittables get their hitter and times before Start, and the half second afterwards means
  // each test begins with the guard already on its way.
  HitTest() {
    projectil.Set(guard.hitter, 1.0f);
    item.Set(guard.hitter, "hit", 1.0f);
    explosion.Set(guard.hitter);
    Start(guard);
    StepSeconds(0.5);
  }

  // Walking again: its abilities are on (eyes open) and the patrol moves it.
  bool Walking() {
    // Needs more than 0.2 m of straight-line travel in half a second, an average of 0.4 m/s. The
    // call itself advances the simulation, so it shifts the timeline of the test that uses it.
    const glm::vec3 before = guard.go->transform().Position();
    StepSeconds(0.5);
    return guard.sight->open && glm::distance(before, guard.go->transform().Position()) > 0.2f;
  }
  // Not the opposite of Walking: a guard that drifts 0.1 m, or stands still with open eyes, fails
  // both. It also uses up half a second of the test's time.
  bool Frozen() {
    const glm::vec3 before = guard.go->transform().Position();
    StepSeconds(0.5);
    return !guard.sight->open && glm::distance(before, guard.go->transform().Position()) < 0.05f;
  }
};

TEST_F(HitTest, the_patrolling_guard_walks_before_any_hit) { EXPECT_TRUE(Walking()); }

TEST_F(HitTest, a_projectile_lays_the_enemy_down_as_a_ragdoll_and_it_walks_again_and_a_second_one_meanwhile_does_nothing) {
  std::vector<float> hits;
  Engine::Subscription s = projectil.OnHit.Add([&](float t) { hits.push_back(t); });
  const int catcherStops = guard.catcher->stopped;
  // Without an argument the hit lasts the 1 s given to Set, which is the value OnHit reports. The
  // checks that follow run before any frame is stepped, so the fall must happen inside the call
  // itself.
  Engine::Task<> hit = projectil.Hit();
  EXPECT_TRUE(projectil.IsHit());
  EXPECT_GT(guard.catcher->stopped, catcherStops);
  EXPECT_FALSE(guard.life->IsAlive());
  EXPECT_FALSE(guard.bones[0]->IsKinematic());
  // A rejected hit hands back a finished task and raises no event, so the 5 s never reaches hits.
  EXPECT_TRUE(projectil.Hit(5.0f).IsCompleted());
  EXPECT_EQ(hits, std::vector<float>{1.0f});
  EXPECT_TRUE(Frozen());
  // Frozen has already used 0.5 s, so this reaches 1.6 s, just past the 1 s down plus 0.5 s before
  // rising.
  StepSeconds(1.1);  // down for 1 s, then 0.5 s before it gets up
  EXPECT_TRUE(hit.IsCompleted());
  EXPECT_FALSE(projectil.IsHit());
  EXPECT_TRUE(guard.life->IsAlive());
  EXPECT_TRUE(guard.bones[0]->IsKinematic());
  EXPECT_TRUE(Walking());
}

// The hold has two stages. The "hit" parameter drops after the 1 s stun, but the animator ability
// stays disabled for 3 s more. The steps add up to 1.05 + 0.5 (inside Frozen) + 2.5 = 4.05 s, just
// past the 4 s total.
TEST_F(HitTest, an_item_holds_a_walking_enemy_for_its_stun_time_and_three_seconds_more) {
  Engine::Task<> hit = item.GetHitByItem();
  EXPECT_TRUE(item.Hitted());
  EXPECT_TRUE(guard.anim->GetBool("hit"));
  EXPECT_TRUE(guard.animator->Disabled());
  EXPECT_TRUE(guard.life->IsAlive());  // a plain hit leaves the life alone
  StepSeconds(1.05);
  EXPECT_FALSE(guard.anim->GetBool("hit"));
  EXPECT_TRUE(Frozen());
  StepSeconds(2.5);
  EXPECT_TRUE(hit.IsCompleted());
  EXPECT_FALSE(guard.animator->Disabled());
  EXPECT_FALSE(item.Hitted());
  EXPECT_TRUE(Walking());
}

// A can flies at a standing guard along x with real physics; the guard's capsule is a kinematic
// body, so the contact's relative speed is the can's own.
struct ThrowCase {
  float speed;
  // Whether the can carries a Grabbable; without one even a fast can does not count as a hit.
  bool grabbable;
  bool hit;
};
class ItemThrowTest : public EnemySceneTest, public testing::WithParamInterface<ThrowCase> {};

// Writes down the relative speed of each contact its object begins.
class ContactSpeeds final : public Engine::Component {
 public:
  std::vector<float> speeds;

 protected:
  void OnCollisionEnter(const Engine::Collision& collision) override {
    // Taking the length drops the direction, so the sign convention of the relative velocity does
    // not matter.
    speeds.push_back(glm::length(collision.relativeVelocity));
  }
};

TEST_P(ItemThrowTest, a_thrown_item_hits_the_guard_only_faster_than_two_metres_a_second) {
  Enemy guard = MakeMortalEnemy({0.0f, 0.0f, 0.0f});
  auto& capsule = guard.go->AddComponent<Engine::CapsuleCollider>();
  capsule.SetCenter({0.0f, 1.0f, 0.0f});
  guard.go->AddComponent<Engine::Rigidbody>().SetIsKinematic(true);
  auto& hittable = guard.go->AddComponent<Game::IA::HittableByItem>();
  hittable.Set(guard.hitter, "hit", 1.0f);
  int hits = 0;
  Engine::Subscription counting = hittable.OnGetHitByItem.Add([&] { ++hits; });
  Engine::GameObject& can = Create("Can");
  can.transform().SetPosition({-2.0f, 1.0f, 0.0f});
  can.AddComponent<Engine::SphereCollider>().SetRadius(0.1f);
  auto& body = can.AddComponent<Engine::Rigidbody>();
  // With gravity and drag off, the can arrives at exactly its launch speed, which the comparison
  // with the recorded contact speed relies on.
  body.SetUseGravity(false);
  body.SetDrag(0.0f);
  if (GetParam().grabbable) can.AddComponent<Game::Interaction::Grabbable>();
  auto& contacts = can.AddComponent<ContactSpeeds>();
  Step();
  body.SetVelocity({GetParam().speed, 0.0f, 0.0f});
  // The strike is recognised by the can losing over half its speed, which works whether or not the
  // guard counts it as a hit. 120 frames are 2 s, in which even the 2 m/s can would cover 4 m,
  // twice the distance to the guard's centre.
  ASSERT_TRUE(StepUntil([&] { return body.Velocity().x < GetParam().speed * 0.5f; }, 120)) << "the can never struck";
  Step();
  ASSERT_FALSE(contacts.speeds.empty());
  EXPECT_FLOAT_EQ(contacts.speeds[0], GetParam().speed);  // the boundary case meets exactly 2 m/s
  EXPECT_EQ(hits, GetParam().hit ? 1 : 0);
}

// The first case sits exactly on the limit and must miss, so the comparison is strict. The last is
// three times as fast but has no Grabbable, and misses too.
INSTANTIATE_TEST_SUITE_P(Throws, ItemThrowTest,
                         testing::Values(ThrowCase{2.0f, true, false}, ThrowCase{2.5f, true, true},
                                         ThrowCase{6.0f, false, false}));

// Crouching sends the same item hit down the ragdoll path: the life goes off and the animator
// ability is not disabled. There is no three-second tail either, so 1.6 s is enough for the task
// to finish.
TEST_F(HitTest, an_item_lays_a_crouching_enemy_down_as_a_ragdoll) {
  guard.anim->SetBool("crouch", true);
  Engine::Task<> hit = item.GetHitByItem(1.0f);
  EXPECT_FALSE(guard.life->IsAlive());
  EXPECT_FALSE(guard.bones[0]->IsKinematic());
  EXPECT_FALSE(guard.animator->Disabled());
  StepSeconds(1.6);
  EXPECT_TRUE(hit.IsCompleted());
  EXPECT_TRUE(guard.life->IsAlive());
}

TEST_F(HitTest, a_plain_hit_cut_short_by_the_players_death_is_cleared_by_the_next_start) {
  Engine::Task<> hit = item.GetHitByItem(1.0f);
  // Just the flag changes; OnKilledByEnemy is not raised. The 4.2 s then outlast the full 1 + 3 s
  // hold, so a Disabled still set afterwards is left over, not pending.
  player.alive = false;
  StepSeconds(4.2);
  EXPECT_TRUE(hit.IsCompleted());
  EXPECT_TRUE(guard.animator->Disabled());
  player.alive = true;
  // The old run is stopped before StartAI gets a fresh token. It is this start that clears
  // Disabled, and 240 frames allow it up to 4 s.
  guard.ai->StopAI();
  Engine::CancellationTokenSource next;
  Engine::Task<> start = guard.ai->StartAI(next.Token());
  StepUntil([&] { return start.IsCompleted(); }, 240);
  EXPECT_FALSE(guard.animator->Disabled());
  EXPECT_TRUE(Walking());
  next.Cancel();
}

TEST_F(HitTest, an_explosion_kills_for_good_and_a_second_one_does_nothing) {
  guard.hitter->SetKilledClip(Engine::AnimationClip::Make("Killed", 1.0f));
  explosion.HitByExplosion();
  EXPECT_FALSE(guard.life->IsAlive());
  EXPECT_FALSE(guard.anim->GetBool("isAlive"));
  // The clip may still be blending in, when it is the next state, or already be the current one,
  // so either counts.
  EXPECT_TRUE(guard.anim->GetNextAnimatorStateInfo(0).IsName("Killed") ||
              guard.anim->GetCurrentAnimatorStateInfo(0).IsName("Killed"));
  explosion.HitByExplosion();
  EXPECT_EQ(killed, 1);
  // Twice as long as a projectile victim needs to get up again (1.5 s), so still being down shows
  // that the death is permanent.
  StepSeconds(3.0);
  EXPECT_FALSE(guard.life->IsAlive());
  EXPECT_TRUE(Frozen());
}

TEST_F(HitTest, a_deadly_hit_by_parameter_when_the_player_dies_meanwhile_resets_the_parameter) {
  guard.hitter->SetSecondsToWaitBeforeRagdoll(0.5f);
  Engine::Task<> hit = guard.hitter->GetDeadlyHit(std::string("electrocuted"), true, 1.0f);
  EXPECT_TRUE(guard.anim->GetBool("electrocuted"));
  // Past the 0.5 s wait before the ragdoll but short of the 1 s hit time, so the player's death
  // arrives while the hit is still running.
  StepSeconds(0.6);
  player.alive = false;
  player.OnKilledByEnemy.Raise();
  StepSeconds(0.1);
  EXPECT_TRUE(hit.IsCompleted());
  EXPECT_FALSE(guard.anim->GetBool("electrocuted"));
  EXPECT_TRUE(guard.life->IsAlive());  // resurrected by the player's death
}

TEST_F(HitTest, a_temporary_disabling_ends_at_a_cutscene_and_the_enemy_walks_200_ms_later) {
  std::vector<bool> events;
  Engine::Subscription s = guard.disabling->OnTemporarilyDisabled.Add([&](bool on) { events.push_back(on); });
  // The token comes from the fixture's life, not guard.life, and is not cancelled here, so the
  // cutscene is what ends the 30 s early.
  Engine::Task<> rest = guard.disabling->DisableTemp(30.0f, life.Token());
  EXPECT_EQ(events, std::vector<bool>{true});
  EXPECT_TRUE(guard.animator->Disabled());
  StepSeconds(5.0);
  EXPECT_FALSE(guard.sight->open);
  cutscenes.OnCutsceneBegin.Raise();
  // The two checks bracket the 200 ms delay: still running at 0.15 s, finished by 0.25 s.
  StepSeconds(0.15);
  EXPECT_FALSE(rest.IsCompleted());
  StepSeconds(0.1);
  EXPECT_TRUE(rest.IsCompleted());
  EXPECT_EQ(events, (std::vector<bool>{true, false}));
  EXPECT_FALSE(guard.animator->Disabled());
  EXPECT_TRUE(Walking());
}

// The closing false event is still raised for a dead enemy, so listeners get a matching pair. That
// event therefore does not mean the enemy is active again, as Frozen confirms.
TEST_F(HitTest, an_enemy_killed_while_disabled_ends_the_countdown_and_is_not_restarted) {
  std::vector<bool> events;
  Engine::Subscription s = guard.disabling->OnTemporarilyDisabled.Add([&](bool on) { events.push_back(on); });
  Engine::Task<> rest = guard.disabling->DisableTemp(30.0f, life.Token());
  StepSeconds(1.0);
  guard.life->Die(false);
  StepSeconds(0.3);
  EXPECT_TRUE(rest.IsCompleted());
  EXPECT_EQ(events, (std::vector<bool>{true, false}));
  EXPECT_TRUE(Frozen());
}

// Cancelling differs from the cutscene and death endings: the task ends as cancelled and Disabled
// stays set. Whoever cancels must start the AI again to clear it.
TEST_F(HitTest, a_cancelled_disabling_leaves_disabled_set_until_the_next_start) {
  Engine::CancellationTokenSource stun;
  Engine::Task<> rest = guard.disabling->DisableTemp(30.0f, stun.Token());
  StepSeconds(1.0);
  stun.Cancel();
  StepSeconds(0.3);
  // A cancelled task also counts as completed, so IsCompleted alone cannot tell the two endings
  // apart.
  EXPECT_TRUE(rest.IsCompleted());
  EXPECT_TRUE(rest.IsCanceled());
  EXPECT_TRUE(guard.animator->Disabled());
  guard.ai->StopAI();
  Engine::CancellationTokenSource next;
  Engine::Task<> start = guard.ai->StartAI(next.Token());
  StepUntil([&] { return start.IsCompleted(); }, 240);
  EXPECT_FALSE(guard.animator->Disabled());
  EXPECT_TRUE(Walking());
  next.Cancel();
}

TEST_F(HitTest, a_stun_is_followed_by_the_temporary_disabling_even_when_the_player_stepped_away) {
  auto& stuner = guard.go->AddComponent<Game::IA::EnemyPlayerStuner>();
  stuner.Inject(&player, &time);
  stuner.SetAnimatorAbility(guard.animator);
  stuner.SetTemporarilyDisabler(guard.disabling);
  guard.disabling->SetCollaborators(guard.animator, guard.disabler, guard.life, 2.0f);
  // One task spans both the stun and the disabling after it: it is still running at 1 s with the
  // animator disabled, and by 2.7 s it has finished and the ability is back.
  Engine::Task<> stun = stuner.StunPlayer(&guard.go->transform(), life.Token());
  StepSeconds(1.0);
  EXPECT_FALSE(stun.IsCompleted());
  EXPECT_TRUE(guard.animator->Disabled());
  StepSeconds(1.7);
  EXPECT_TRUE(stun.IsCompleted());
  EXPECT_FALSE(stuner.StuningPlayer());
  EXPECT_FALSE(guard.animator->Disabled());
  EXPECT_TRUE(Walking());
}

// Traps and electricity.

struct TrapTest : HitTest {
  Game::IA::Trappable& trap = guard.go->AddComponent<Game::IA::Trappable>();
  std::vector<float> trapped;
  Engine::Subscription t = trap.OnBeTrapped.Add([this](float s) { trapped.push_back(s); });
  // The base constructor has already started the guard, so the trap joins a running enemy and gets
  // one frame before the test body.
  TrapTest() { Step(); }

  // Each clip's name ends in its list index, which lets a test turn the drawn index into the
  // expected state name.
  Game::IA::ClipList Recoveries() {
    return {Engine::AnimationClip::Make("Recover0", 1.0f), Engine::AnimationClip::Make("Recover1", 1.0f),
            Engine::AnimationClip::Make("Recover2", 1.0f)};
  }
};

TEST_F(TrapTest, the_recovery_clip_played_is_the_one_at_the_drawn_index_and_a_second_trap_meanwhile_does_nothing) {
  // The draw is random, so each round reads the index instead of assuming one. A round must wait
  // for its fall to complete, or the next FallIntoTrap would return at once and leave trapped
  // empty.
  for (int round = 0; round < 3; ++round) {
    trap.Set(guard.hitter, "Fall", Recoveries(), "recovery", 1.0f, 2.0f);
    trapped.clear();
    Engine::Task<> fall = trap.FallIntoTrap({0.0f, 0.0f, 0.0f});
    ASSERT_EQ(trapped.size(), 1u);
    EXPECT_GE(trapped[0], 1.0f);
    EXPECT_LE(trapped[0], 2.0f);
    EXPECT_TRUE(guard.anim->GetCurrentAnimatorStateInfo(0).IsName("Fall"));
    EXPECT_TRUE(trap.FallIntoTrap({0.0f, 0.0f, 0.0f}).IsCompleted());
    EXPECT_EQ(trapped.size(), 1u);
    // The index is drawn at the fall, not at the recovery, so it can be read while the enemy is
    // still down. A parameter of 2.0 becomes 2 and leads to "Recover2".
    const int index = static_cast<int>(guard.anim->GetFloat("recovery"));
    // 200 frames are about 3.3 s, more than the longest down time of 2 s.
    StepUntil([&] { return guard.life->IsAlive(); }, 200);
    Step();
    EXPECT_TRUE(guard.anim->GetCurrentAnimatorStateInfo(0).IsName("Recover" + std::to_string(index)));
    StepUntil([&] { return fall.IsCompleted(); }, 200);
  }
}

TEST_F(TrapTest, an_empty_recovery_list_is_reported_and_the_enemy_still_goes_down_and_back) {
  // Equal bounds make the drawn time exactly 1 s, so stepping 1.2 s is enough.
  trap.Set(guard.hitter, "Fall", {}, "recovery", 1.0f, 1.0f);
  Engine::Task<> fall = trap.FallIntoTrap({0.0f, 0.0f, 0.0f});
  EXPECT_TRUE(log.Contains("'recoverFromTrapClips' is empty"));
  EXPECT_FALSE(guard.life->IsAlive());
  StepSeconds(1.2);
  EXPECT_TRUE(fall.IsCompleted());
  EXPECT_TRUE(guard.life->IsAlive());
}

TEST_F(TrapTest, a_ragdoll_trap_pushes_the_bones_after_the_enemy_falls_and_leaves_a_dead_enemy_alone) {
  auto& ragdollTrap = guard.go->AddComponent<Game::IA::TrappableRagdoll>();
  ragdollTrap.Set(guard.hitter, 1.0f, 1.0f);
  std::vector<float> times;
  Engine::Subscription s = ragdollTrap.OnBeTrapped.Add([&](float v) { times.push_back(v); });
  Step();
  Engine::Task<> fall = ragdollTrap.FallIntoTrap(guard.go->transform().Position() - glm::vec3(0.0f, 0.0f, 1.0f));
  EXPECT_TRUE(fall.IsCompleted());  // the deadly hit runs on after the trap
  EXPECT_TRUE(ragdollTrap.Trapped());
  EXPECT_EQ(times, std::vector<float>{1.0f});
  Step();
  // The bones are kinematic while the enemy stands, so the push has to follow the fall to give
  // them any speed.
  EXPECT_GT(glm::length(guard.bones[1]->Velocity()), 1.0f);
  EXPECT_TRUE(ragdollTrap.FallIntoTrap({0.0f, 0.0f, 0.0f}).IsCompleted());
  EXPECT_EQ(times.size(), 1u);
}

// No frame is stepped here: the event, the catcher's stop and the parameter all have to happen
// inside the first call.
TEST_F(TrapTest, a_second_shock_while_one_runs_does_nothing) {
  auto& shock = guard.go->AddComponent<Game::IA::Electrocutable>();
  shock.Set(guard.hitter, "electrocuted", 1.0f);
  int shocks = 0;
  Engine::Subscription s = shock.OnTemporarilyElectrocuted.Add([&](float) { ++shocks; });
  const int catcherStops = guard.catcher->stopped;
  Engine::Task<> first = shock.Electrocute();
  EXPECT_TRUE(shock.Electrocuted());
  EXPECT_TRUE(shock.Electrocute().IsCompleted());
  EXPECT_EQ(shocks, 1);
  EXPECT_GT(guard.catcher->stopped, catcherStops);
  EXPECT_TRUE(guard.anim->GetBool("electrocuted"));
}

TEST_F(TrapTest, a_timed_shock_plays_a_drawn_dead_clip_then_the_recovery_clip_at_the_drawn_index) {
  auto& shock = guard.go->AddComponent<Game::IA::ElectrocutableDisableTemp>();
  // A single dead clip makes that draw certain, while the recovery clip is still drawn from three.
  shock.Set(guard.hitter, {Engine::AnimationClip::Make("Dead", 1.0f)}, Recoveries(), "recovery");
  std::vector<float> shocks;
  Engine::Subscription s = shock.OnTemporarilyElectrocuted.Add([&](float t) { shocks.push_back(t); });
  Engine::Task<> hit = shock.Electrocute(1.0f);
  EXPECT_EQ(shocks, std::vector<float>{1.0f});
  EXPECT_TRUE(guard.anim->GetCurrentAnimatorStateInfo(0).IsName("Dead"));
  const int index = static_cast<int>(guard.anim->GetFloat("recovery"));
  StepUntil([&] { return guard.life->IsAlive(); }, 200);
  Step();
  EXPECT_TRUE(guard.anim->GetCurrentAnimatorStateInfo(0).IsName("Recover" + std::to_string(index)));
  StepUntil([&] { return hit.IsCompleted(); }, 200);
  EXPECT_FALSE(shock.Electrocuted());
}

// Each empty list gets its own message, and neither stops the shock: the enemy is down at once and
// back within 0.7 s of a 0.5 s shock.
TEST_F(TrapTest, a_timed_shock_with_empty_clip_lists_is_reported_and_still_lays_the_enemy_down) {
  auto& shock = guard.go->AddComponent<Game::IA::ElectrocutableDisableTemp>();
  shock.Set(guard.hitter, {}, {}, "recovery");
  Engine::Task<> hit = shock.Electrocute(0.5f);
  EXPECT_TRUE(log.Contains("'clipsRecover' is empty"));
  EXPECT_TRUE(log.Contains("'clipsDead' is empty"));
  EXPECT_FALSE(guard.life->IsAlive());
  StepSeconds(0.7);
  EXPECT_TRUE(hit.IsCompleted());
  EXPECT_TRUE(guard.life->IsAlive());
}

}  // namespace
}  // namespace Orvalis::Testing
