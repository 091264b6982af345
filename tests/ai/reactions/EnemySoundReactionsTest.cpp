// An enemy's voice and noises, on a whole enemy of the test level: each reaction on its enemy
// event, its gates, its chance and its timing, frame by frame at 1/60 s.
#include <gtest/gtest.h>

#include "ai/reactions/ReactionSceneTest.h"
#include "ai/damage/Hittables.h"
#include "ai/damage/KillableEnemy.h"
#include "ai/reactions/SoundReactions.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimationEvent.h"
#include "platform/physics/CharacterController.h"

namespace Orvalis::Testing {
namespace {

using namespace Game::IA;

struct SoundReactionTest : ReactionSceneTest {
  Enemy guard = MakeEnemy({-3.0f, 0.0f, -3.0f});
};

TEST_F(SoundReactionTest, a_probability_of_zero_never_plays_and_of_one_always_plays) {
  // Both ends of the range listen to the same event, so one loop tests them together. Fifty rounds
  // make it likely that a draw which slips at either limit is seen, and the exact list rules out a
  // single "Hum".
  ReactBelow<PlaySoundOnReachPatrolPoint>(*guard.go, R"({"audioNamesEffect": ["Hum"], "probabilityToPlay": 0})");
  ReactBelow<PlaySoundOnReachPatrolPoint>(*guard.go, R"({"audioNamesEffect": ["Sigh"], "probabilityToPlay": 1})");
  Step();
  for (int i = 0; i < 50; ++i) guard.patrol->OnReachPatrolWaypoint.Raise();
  EXPECT_EQ(audio.followed, std::vector<std::string>(50, "Sigh"));
}

TEST_F(SoundReactionTest, an_item_hit_sounds_only_while_its_enemy_lives_and_a_reaction_without_a_hittable_stays_silent) {
  Enemy target = MakeMortalEnemy({3.0f, 0.0f, 3.0f}, "Target");
  auto& hittable = target.go->AddComponent<HittableByItem>();
  auto& ouch = ReactBelow<PlaySoundOnGetHitByItem>(*target.go, R"({"audioName": "Ouch"})");
  ouch.Set(&hittable, target.life);
  // This second reaction gets no hittable and no life, so its name must be missing from the list
  // after the hit.
  React<PlaySoundOnGetHitByItem>(*target.go, R"({"audioName": "Never"})");
  Step();
  // The task is not awaited, so the sound has to be played before the call returns.
  hittable.GetHitByItem().Forget();
  EXPECT_EQ(audio.atTransform, std::vector<std::string>{"Ouch"});
  // The enemy is marked dead without being killed. The second hit still reaches the hittable, and
  // the list staying at one entry shows that life is checked at the moment of the hit.
  target.life->SetIsAlive(false);
  hittable.GetHitByItem().Forget();
  EXPECT_EQ(audio.atTransform, std::vector<std::string>{"Ouch"});
}

TEST_F(SoundReactionTest, an_empty_name_list_is_reported_and_plays_nothing) {
  // Added without settings, so its list of names is empty. The event must end in a log entry and
  // no sound.
  React<PlaySoundOnSeePlayer>(*guard.go);
  Step();
  guard.follow->OnSeePlayerReaction.Raise();
  EXPECT_TRUE(audio.atTransform.empty());
  EXPECT_TRUE(log.Contains("'audioNamesEffect' is empty"));
}

// Gates of hearing: the enemy running, dead or switched off stays silent; noises and alarms
// both speak otherwise.
struct HearingCase {
  // Printed when a case fails, to tell which gate it was about.
  const char* what;
  bool running, dead, disabled, alarm;
  bool plays;
};
class HearingGateTest : public SoundReactionTest, public testing::WithParamInterface<HearingCase> {};

TEST_P(HearingGateTest, hearing_speaks_only_while_the_enemy_can) {
  const HearingCase c = GetParam();
  // With a probability of 1, chance cannot be the reason for silence, so a missing sound is due to
  // a gate.
  ReactBelow<PlaySoundOnHearNoise>(*guard.go, R"({"audioNamesEffect": ["Huh"], "probabilityToPlay": 1})");
  Step();
  if (c.running) guard.animator->StartWalking(true);
  guard.killable->alive = !c.dead;
  guard.animator->SetDisabled(c.disabled);
  // The two events have the same type, so the choice yields a reference to the real event and not
  // a copy that nobody listens to.
  auto& heard = c.alarm ? guard.hearing->OnHearAlarm : guard.hearing->OnHearNoise;
  heard.Raise({1.0f, 0.0f, 1.0f}, Location::Initial);
  EXPECT_EQ(audio.followed.size(), c.plays ? 1u : 0u) << c.what;
}

// In the silent cases one gate is closed at a time, so a failure points at that gate. The disabled
// case uses an alarm, which shows that an alarm does not get round the gates.
INSTANTIATE_TEST_SUITE_P(Gates, HearingGateTest,
                         testing::Values(HearingCase{"a noise", false, false, false, false, true},
                                         HearingCase{"an alarm", false, false, false, true, true},
                                         HearingCase{"running", true, false, false, false, false},
                                         HearingCase{"dead", false, true, false, false, false},
                                         HearingCase{"disabled", false, false, true, true, false}));

TEST_F(SoundReactionTest, a_stun_plays_at_the_kill_place_only_when_the_player_is_closer_than_one_and_a_half_metres) {
  Engine::GameObject& body = Create("PlayerBody");
  EnemyTestMovement movement;
  movement.body = &body.AddComponent<Engine::CharacterController>();
  player.movement = &movement;
  // The distance is measured to this place, which is handed over separately and need not be the
  // enemy's own position.
  Engine::GameObject& kill = Create("KillPlace", &guard.go->transform());
  auto& stun = React<PlaySoundOnStunPlayer>(*guard.go, R"({"audioNamesEffect": ["Zap"]})");
  stun.SetKillTransform(&kill.transform());
  Step();
  const glm::vec3 at = kill.transform().Position();
  // 1.49 m plays and 1.5 m does not, so the limit itself is outside. No frame runs between moving
  // the body and the event, hence the position must be read when the stun is raised.
  body.transform().SetPosition(at + glm::vec3(1.49f, 0.0f, 0.0f));
  player.OnPlayerStun.Raise();
  body.transform().SetPosition(at + glm::vec3(1.5f, 0.0f, 0.0f));
  player.OnPlayerStun.Raise();
  EXPECT_EQ(audio.atTransform, std::vector<std::string>{"Zap"});
  // The player outlives this local movement, so its pointer is cleared first.
  player.movement = nullptr;
}

TEST_F(SoundReactionTest, the_end_of_a_chase_is_silent_while_the_player_cannot_move) {
  ReactBelow<PlaySoundOnStopFollowingPlayer>(*guard.go, R"({"audioNamesEffect": ["Bah"], "probToPlay": 1})");
  Step();
  // The blocked event comes first. A single "Bah" at the end then belongs to the second event, as
  // an unchecked first one would have left two.
  player.canMove = false;
  guard.follow->OnStopFollowingPlayer.Raise();
  player.canMove = true;
  guard.follow->OnStopFollowingPlayer.Raise();
  EXPECT_EQ(audio.atTransform, std::vector<std::string>{"Bah"});
}

TEST_F(SoundReactionTest, a_chase_sound_stops_after_its_duration_and_each_start_stops_its_own_name) {
  ReactBelow<PlaySoundOnFollowPlayer>(*guard.go, R"({"audioNamesEffect": ["Roar"], "duration": 1})");
  Step();
  guard.follow->OnStartFollowingPlayer.Raise();
  StepSeconds(0.5);
  // The second start neither cancels nor extends the first timer. The starts are at 0 and 0.5 s:
  // at 0.95 s nothing has stopped, at 1.05 s the first stop has run, and at 1.55 s the second.
  guard.follow->OnStartFollowingPlayer.Raise();
  StepSeconds(0.45);
  EXPECT_TRUE(audio.stopped3D.empty());
  StepSeconds(0.1);
  EXPECT_EQ(audio.stopped3D, std::vector<std::string>{"Roar"});
  StepSeconds(0.5);
  EXPECT_EQ(audio.stopped3D, (std::vector<std::string>{"Roar", "Roar"}));
  EXPECT_EQ(audio.followed.size(), 2u);
}

TEST_F(SoundReactionTest, a_timed_stop_pending_when_its_component_is_destroyed_never_runs) {
  auto& roar = ReactBelow<PlaySoundOnFollowPlayer>(*guard.go, R"({"audioNamesEffect": ["Roar"], "duration": 1})");
  Step();
  guard.follow->OnStartFollowingPlayer.Raise();
  // The whole object of the reaction goes away while a stop is due in 1 s. Waiting 1.5 s passes
  // that moment, so a stop left running would show in the list.
  Engine::Destroy(roar.gameObject());
  StepSeconds(1.5);
  EXPECT_TRUE(audio.stopped3D.empty());
}

TEST_F(SoundReactionTest, snoring_repeats_while_asleep_and_stops_when_the_rest_behaviour_is_deactivated) {
  Engine::GameObject& bed = Create("Bed");
  // The rest behaviour lives on its own object, so it can be deactivated later without touching
  // the guard or the reaction.
  auto& rest = bed.AddComponent<FakeRest>();
  auto& snore = React<PlaySoundOnSleep>(*guard.go, R"({"audioNamesEffect": ["Snore"], "timeBetweenSounds": 2})");
  snore.SetRest(&rest);
  Step();
  rest.OnStartSleeping.Raise();
  // Falling asleep makes no sound by itself. The first snore comes between 1.9 and 2.1 s, and by
  // 4.1 s there is a second.
  StepSeconds(1.9);
  EXPECT_TRUE(audio.followed.empty());
  StepSeconds(0.2);
  EXPECT_EQ(audio.followed.size(), 1u);  // 2 s after falling asleep
  StepSeconds(2.0);
  EXPECT_EQ(audio.followed.size(), 2u);
  // OnStopSleeping is not raised here, so the reaction must notice by itself that the behaviour is
  // no longer active. It stops the sound within a frame, and the 4 s that follow, time for two
  // more snores, stay silent.
  bed.SetActive(false);
  Step();
  EXPECT_EQ(audio.stopped3D, std::vector<std::string>{"Snore"});
  StepSeconds(4.0);
  EXPECT_EQ(audio.followed.size(), 2u);
}

TEST_F(SoundReactionTest, a_temporary_disabling_sounds_at_once_then_every_interval_and_the_next_goes_on_from_the_count) {
  Enemy mortal = MakeMortalEnemy({3.0f, 0.0f, 3.0f}, "Mortal");
  auto& moan = React<PlaySoundWhileTemporarilyDisable>(
      *mortal.go, R"({"audioNameEffect": "Moan", "secondsBetweenSounds": 1})");
  moan.SetDisabler(mortal.disabling);
  Step();
  mortal.disabling->OnTemporarilyDisabled.Raise(true);
  // One frame is enough for the first sound; it does not wait for an interval.
  Step();
  EXPECT_EQ(audio.followed.size(), 1u);
  // The extra 0.02 s is a little more than one frame of 1/60 s, so rounding in the sum of frames
  // cannot push the second sound past the check.
  StepSeconds(1.02);
  EXPECT_EQ(audio.followed.size(), 2u);
  StepSeconds(0.5);
  // The disabling ends about 0.5 s into an interval, and that count is kept through the 3 s of
  // silence.
  mortal.disabling->OnTemporarilyDisabled.Raise(false);
  StepSeconds(3.0);
  EXPECT_EQ(audio.followed.size(), 2u);
  mortal.disabling->OnTemporarilyDisabled.Raise(true);
  // The count goes on from about 0.5 s: 0.4 s more is still short of the interval, and another 0.2
  // s passes it. A count starting afresh would have sounded at once, as the first disabling did.
  StepSeconds(0.4);
  EXPECT_EQ(audio.followed.size(), 2u);  // half an interval was left
  StepSeconds(0.2);
  EXPECT_EQ(audio.followed.size(), 3u);
}

TEST_F(SoundReactionTest, an_animation_event_names_the_sound_its_string_carries) {
  Engine::AnimationEvent shout;
  shout.time = 0.1f;
  // The name must be that of the method on the reaction, and the string beside it is the sound to
  // play, so the reaction needs no settings of its own.
  shout.functionName = "PlaySoundFromAnimationEvent";
  shout.stringParameter = "Grunt";
  Engine::AnimatorState state;
  state.name = "Lift";
  state.motion = Engine::AnimationClip::Make("Lift", 0.5f, false, {shout});
  Engine::AnimatorControllerLayer layer;
  layer.name = "Base";
  layer.states = {state};
  Engine::GameObject& crane = Create("Crane", &guard.go->transform());
  // The animator and the reaction share the crane, since an animation event is delivered to the
  // object that plays the clip.
  crane.AddComponent<Engine::Animator>().SetRuntimeAnimatorController(Engine::AnimatorController::Make({}, {layer}));
  React<SoundPlayerFromAnimationEvent>(crane);
  // 0.3 s passes the event at 0.1 s but not the end of the 0.5 s clip, so exactly one sound is
  // expected.
  StepSeconds(0.3);
  EXPECT_EQ(audio.followed, std::vector<std::string>{"Grunt"});
}

}  // namespace
}  // namespace Orvalis::Testing
