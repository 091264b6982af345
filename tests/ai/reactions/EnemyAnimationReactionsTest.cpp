// Animation, dropped-object, particle and message reactions to an enemy's events, on an enemy of
// the test level with real physics for the player's view of a trap.
#include <cmath>

#include <gtest/gtest.h>

#include "ai/damage/ITrappable.h"
#include "ai/reactions/AnimationReactions.h"
#include "ai/reactions/MessageReactions.h"
#include "ai/reactions/ReactionSceneTest.h"
#include "interaction/traps/ITrap.h"
#include "platform/physics/CharacterController.h"
#include "platform/render/effects/ParticleSystem.h"
#include "world/IElectrocutable.h"

namespace Orvalis::Testing {
namespace {

using namespace Game::IA;

// OnBeTrapped is raised by hand in the test below, so this component just has to exist on the trap
// object for a ray hit to be told apart from a plain collider.
class StubTrap final : public Engine::Component, public Game::Interaction::Weapons::ITrap {
 public:
  void ForceTrap() override {}
};

// FallIntoTrap completes at once and raises nothing, which leaves the test in charge of when
// OnBeTrapped fires and with how many seconds.
class StubTrappable final : public Engine::Component, public ITrappable {
 public:
  Engine::Task<> FallIntoTrap(glm::vec3) override { return Engine::Task<>::CompletedTask(); }
};

// As with the trappable stub, the calls do nothing and the test raises OnTemporarilyElectrocuted
// itself.
class StubElectrocutable final : public Engine::Component, public Game::Environment::IElectrocutable {
 public:
  bool Electrocuted() const override { return false; }
  Engine::Task<> Electrocute() override { return Engine::Task<>::CompletedTask(); }
  Engine::Task<> Electrocute(float) override { return Engine::Task<>::CompletedTask(); }
};

struct AnimationReactionTest : ReactionSceneTest {
  Enemy guard = MakeEnemy({-3.0f, 0.0f, -3.0f});
};

TEST_F(AnimationReactionTest, stopping_the_walk_cross_fades_to_a_listed_state_and_an_empty_list_is_reported) {
  // This reaction listens to the end of the walk with one listed state, while the next one gets no
  // settings, so its list of names stays empty.
  React<PlayAnimationOnStopWalking>(*guard.go, R"({"animationNames": ["Wave"]})");
  ReactBelow<PlayAnimationOnSeePlayer>(*guard.go);
  Step();
  guard.anim->SetBool("isAlive", true);
  guard.animator->StopWalking();
  // There is no Step between StopWalking and this check: a next state exists just while a
  // transition runs, so the fade has to begin inside the event and must not have had time to
  // finish.
  EXPECT_TRUE(guard.anim->GetNextAnimatorStateInfo(0).IsName("Wave"));
  guard.animator->OnStopWhenSeePlayer.Raise();
  EXPECT_TRUE(log.Contains("'animationNames' is empty"));
  // The reaction with the empty list must leave the running fade alone, so "Wave" is still the
  // state being faded to.
  EXPECT_TRUE(guard.anim->GetNextAnimatorStateInfo(0).IsName("Wave"));
}

// A noise at the reach counts, a farther one or an alarm never does.
struct NoiseCase {
  // Metres along x from the guard's position to the noise, compared with the reach of 1 m.
  float distance;
  bool alarm;
  bool reacts;
};
class NoiseReachTest : public AnimationReactionTest, public testing::WithParamInterface<NoiseCase> {};

TEST_P(NoiseReachTest, a_noise_within_reach_drops_the_object_and_plays_the_clips) {
  const NoiseCase c = GetParam();
  Engine::GameObject& cup = Create("Cup", &guard.go->transform());
  // The cup sits 1 m above the guard's origin, so a noise 1 m to the side is about 1.41 m from the
  // cup. The case at 1 m therefore passes just when the reach is measured from the enemy and not
  // from the object it holds.
  cup.transform().SetLocalPosition({0.0f, 1.0f, 0.0f});
  cup.AddComponent<Engine::SphereCollider>().SetRadius(0.05f);
  auto& body = cup.AddComponent<Engine::Rigidbody>();
  // The body starts kinematic, so the flag turning off is the sign of a drop.
  body.SetIsKinematic(true);
  auto& drop = React<EnemyDropObjectOnHearNoise>(*guard.go, R"({"distanceToDoAnimation": 1.0})");
  drop.SetObjectToDrop(&cup, &body);
  auto clip = Engine::AnimationClip::Make("Wave", 0.5f);
  // No reach is given here, so the component's default decides. As a clip is expected at 1 m and
  // none at 1.01 m, that default has to lie between the two.
  React<EnemyDoAnimationOnHearNoise>(*guard.go).SetClips({clip});
  int clipsPlayed = 0;
  // The handler writes to clipsPlayed by reference. The subscription is declared after the counter
  // and so is destroyed before it.
  Engine::Subscription counting = guard.animator->OnPlayCustomClip.Add([&](float) { ++clipsPlayed; });
  Step();
  auto& heard = c.alarm ? guard.hearing->OnHearAlarm : guard.hearing->OnHearNoise;
  const glm::vec3 before = cup.transform().Position();
  heard.Raise(guard.go->transform().Position() + glm::vec3(c.distance, 0.0f, 0.0f), Location::Initial);
  // The drop is checked in the same frame as the noise. After a Step the freed body would start to
  // fall, and the comparison with the position taken before the event would no longer show whether
  // unparenting moved the cup.
  EXPECT_EQ(!body.IsKinematic(), c.reacts);
  EXPECT_EQ(cup.transform().Parent() == nullptr, c.reacts);
  EXPECT_NEAR(glm::distance(cup.transform().Position(), before), 0.0f, 1e-4f);  // it leaves where it was
  Step(5);
  // The one alarm case already expects no reaction, so the alarm term matters just for a case that
  // would drop the object on an alarm.
  EXPECT_EQ(clipsPlayed, c.reacts && !c.alarm ? 1 : 0);
}

// With the guard at x = -3, the first noise lies at x = -2, exactly on the limit, which counts.
// The alarm at 0.5 m is well within reach, so it is refused for its kind and not for its distance.
INSTANTIATE_TEST_SUITE_P(Reach, NoiseReachTest,
                         testing::Values(NoiseCase{1.0f, false, true}, NoiseCase{1.01f, false, false},
                                         NoiseCase{0.5f, true, false}));

TEST_F(AnimationReactionTest, an_inactive_object_never_drops) {
  Engine::GameObject& cup = Create("Cup", &guard.go->transform());
  auto& body = cup.AddComponent<Engine::Rigidbody>();
  body.SetIsKinematic(true);
  React<EnemyDropObjectOnHearNoise>(*guard.go).SetObjectToDrop(&cup, &body);
  Step();
  // The object is switched off after the reaction has had its first frame, and the noise comes
  // from the guard's own position. At distance 0 the reach cannot be what prevents the drop.
  cup.SetActive(false);
  guard.hearing->OnHearNoise.Raise(guard.go->transform().Position(), Location::Initial);
  EXPECT_TRUE(body.IsKinematic());
  EXPECT_EQ(cup.transform().Parent(), &guard.go->transform());
}

TEST_F(AnimationReactionTest, particles_play_while_the_enemy_is_temporarily_disabled) {
  Enemy mortal = MakeMortalEnemy({3.0f, 0.0f, 3.0f}, "Mortal");
  auto& ps = Create("Sparks", &mortal.go->transform()).AddComponent<Engine::ParticleSystem>();
  React<PlayParticleSystemWhileTemporarilyDisable>(*mortal.go).Set(mortal.disabling, &ps);
  Step();
  // A particle system may start playing by itself, so it is stopped first. Otherwise IsPlaying
  // could be true without the event having done anything.
  ps.Stop();
  mortal.disabling->OnTemporarilyDisabled.Raise(true);
  EXPECT_TRUE(ps.IsPlaying());
  mortal.disabling->OnTemporarilyDisabled.Raise(false);
  EXPECT_FALSE(ps.IsPlaying());
}

TEST_F(AnimationReactionTest, an_electrocution_message_shows_whole_seconds_and_nothing_for_a_dead_enemy) {
  // The placeholder appears twice because both places have to be filled with the same number.
  localization.texts["shock"] = "Stunned for {0} s ({0})";
  auto& electrocutable = guard.go->AddComponent<StubElectrocutable>();
  React<ShowMessageOnTemporarilyElectrocute>(*guard.go, R"({"message": "shock"})");
  Step();
  electrocutable.OnTemporarilyElectrocuted.Raise(30.0f);
  // 2.6 must come out as 3, which tells rounding from cutting off the decimals, as that would give
  // 2.
  electrocutable.OnTemporarilyElectrocuted.Raise(2.6f);
  // The flag is set directly, without a kill, so the third event must be dropped by looking at the
  // enemy's state when the event arrives. The list then keeps its two entries.
  guard.killable->alive = false;
  electrocutable.OnTemporarilyElectrocuted.Raise(30.0f);
  EXPECT_EQ(messages.shown, (std::vector<std::string>{"Stunned for 30 s (30)", "Stunned for 3 s (3)"}));
}

// The player notices a trapped enemy within 5 m, or farther when the ray toward it hits the trap
// first.
struct TrapSightCase {
  float distance;  // from the player's body, 1 m up, to the enemy's feet
  bool trapBetween;
  bool shows;
};
class TrapMessageTest : public AnimationReactionTest, public testing::WithParamInterface<TrapSightCase> {};

TEST_P(TrapMessageTest, a_trapped_enemy_is_reported_when_the_player_can_notice_it) {
  const TrapSightCase c = GetParam();
  localization.texts["trapped"] = "Trapped for {0} s";
  const glm::vec3 enemy = guard.go->transform().Position();
  Engine::GameObject& bodyObject = Create("PlayerBody");
  // The body is 1 m up, so the horizontal offset is the other side of a right triangle: for 5 m it
  // is the root of 24, about 4.9, and the slanted distance is again 5. A case below 1 m would take
  // the root of a negative number.
  bodyObject.transform().SetPosition(enemy + glm::vec3(std::sqrt(c.distance * c.distance - 1.0f), 1.0f, 0.0f));
  EnemyTestMovement movement;
  movement.body = &bodyObject.AddComponent<Engine::CharacterController>();
  player.movement = &movement;
  Engine::GameObject& trap = Create("Trap");
  // The trap in between is centred 3 m along x and 1 m up, so its box covers heights 0 to 2. From
  // 6 m the line to the enemy's feet enters it at x = 3.25, about 0.55 m up. In the other cases
  // the trap still exists but lies 20 m below, off that line.
  trap.transform().SetPosition(enemy + glm::vec3(c.trapBetween ? 3.0f : 0.0f, c.trapBetween ? 1.0f : -20.0f, 0.0f));
  trap.AddComponent<Engine::BoxCollider>().SetSize({0.5f, 2.0f, 2.0f});
  trap.AddComponent<StubTrap>();
  auto& trappable = guard.go->AddComponent<StubTrappable>();
  React<ShowMessageOnTrapped>(*guard.go, R"({"message": "trapped"})");
  Step(2);
  trappable.OnBeTrapped.Raise(4.0f);
  EXPECT_EQ(messages.shown.size(), c.shows ? 1u : 0u);
  if (c.shows) EXPECT_EQ(messages.shown[0], "Trapped for 4 s");
  // The movement is a local of this test while the player belongs to the fixture, so the pointer
  // is cleared before the local goes away.
  player.movement = nullptr;
}

// The two cases at 6 m differ just in where the trap stands, so the ray is what turns silence into
// a message.
INSTANTIATE_TEST_SUITE_P(Sight, TrapMessageTest,
                         testing::Values(TrapSightCase{5.0f, false, true}, TrapSightCase{6.0f, false, false},
                                         TrapSightCase{6.0f, true, true}));

}  // namespace
}  // namespace Orvalis::Testing
