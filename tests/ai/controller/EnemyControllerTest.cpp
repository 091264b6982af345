// The enemy controller on a real navigation mesh: the start, questions answered through the
// transition table, eyes and catches, kill and resurrection, subscriptions held once, and waits
// that outlive their enemy.
#include <gtest/gtest.h>

#include "ai/EnemySceneTest.h"
#include "ai/zones/ILocationTrigger.h"

namespace Orvalis::Testing {
namespace {

using Game::IA::Location;
using Game::IA::State;
using Game::IA::StateTransitionState;
using Game::IA::Transition;

// Adds nothing to EnemySceneTest; the separate name gives these tests their own suite and a base
// for the parameterised one below. The tests share one pattern: build an enemy with MakeEnemy,
// call Start, raise events of its parts by hand, then read the state through Current() and the
// counters of the parts.
struct EnemyControllerTest : EnemySceneTest {};

TEST_F(EnemyControllerTest, a_start_places_the_enemy_begins_its_patrol_once_and_opens_its_senses) {
  // Made at (-4, 0, 0), the enemy is about 3.16 m from the waypoint at (-3, 0, -3), which is far
  // enough for the immediate placement checked below.
  Enemy e = MakeEnemy({-4.0f, 0.0f, 0.0f}, {}, &Waypoint(*zoneA, 0));
  Start(e);

  EXPECT_EQ(e.Current(), State::Patrol);
  // More than 2 m away: placed at once, and the zone of its start waypoint is forced.
  EXPECT_LT(glm::distance(e.go->transform().Position(), glm::vec3(-3.0f, 0.0f, -3.0f)), 0.25f);
  EXPECT_EQ(e.detector->CurrentZone(), zoneA);
  EXPECT_TRUE(e.walker->Walking());
  EXPECT_TRUE(e.sight->open);
  EXPECT_EQ(e.hearing->begun, 1);
  // At least one rather than exactly one: a start may open the catcher more than once without
  // failing this test.
  EXPECT_GE(e.catcher->begun, 1);
  EXPECT_EQ(e.killable->inits, 1);
  EXPECT_EQ(e.follow->begun, 0);
  // The patrol heads for a waypoint of a connected zone (or the other one of its own).
  const glm::vec3 destination = e.walker->Destination();
  // The choice of waypoint is not fixed, so either place passes. The waypoint the enemy already
  // stands on, (-3, 0, -3), fails both halves, so a patrol that picks its own place is caught.
  EXPECT_TRUE(glm::distance(destination, glm::vec3(3.0f, 0.0f, 3.0f)) < 0.1f || destination.x > 9.0f);
  EXPECT_EQ(Errors(), 0u) << log.Text();
}

// Each row of the table reads state, question, next state. The question is a plain function
// pointer, so the lambdas in the list below must not capture anything and get the enemy as their
// argument.
struct AnswerCase {
  std::vector<StateTransitionState> table;
  void (*ask)(Enemy&);
  State expected;
};
// WithParamInterface adds only the parameter, because the fixture already brings the gtest base
// class with it.
class EnemyAnswerTest : public EnemyControllerTest, public testing::WithParamInterface<AnswerCase> {};

TEST_P(EnemyAnswerTest, a_question_leads_where_the_table_says_and_no_row_means_patrol) {
  Enemy e = MakeEnemy({-3.0f, 0.0f, -3.0f}, GetParam().table);
  Start(e);
  GetParam().ask(e);
  // The expected state has to hold after a whole frame, not merely at the moment the event
  // returns.
  Step();
  EXPECT_EQ(e.Current(), GetParam().expected) << log.Text();
}
// The expected value is what Current() reports, which need not be the state named in the row: the
// alarm row leads to InDrugs and the enemy reports Rest.
INSTANTIATE_TEST_SUITE_P(
    Tables, EnemyAnswerTest,
    testing::Values(
        AnswerCase{{{State::Patrol, Transition::SeePlayer, State::FollowPlayer}},
                   [](Enemy& e) { e.sight->OnTargetSeen.Raise(); }, State::FollowPlayer},
        // Followed, then lost with no row from FollowPlayer: back to Patrol.
        AnswerCase{{{State::Patrol, Transition::SeePlayer, State::FollowPlayer}},
                   [](Enemy& e) {
                     // Both events come in the same frame. The first takes Patrol to FollowPlayer
                     // through the row, so the second is already asked from FollowPlayer.
                     e.sight->OnTargetSeen.Raise();
                     e.sight->OnTargetLost.Raise();
                   },
                   State::Patrol},
        AnswerCase{{{State::Patrol, Transition::HearNoise, State::GoToCheckLocation}},
                   [](Enemy& e) { e.hearing->OnHearNoise.Raise({1.0f, 0.0f, 1.0f}, Location::SilentLocation); },
                   State::GoToCheckLocation},
        // InDrugs and Rest share the rest behaviour.
        AnswerCase{{{State::Patrol, Transition::Alarm, State::InDrugs}},
                   [](Enemy& e) { e.hearing->OnHearAlarm.Raise({1.0f, 0.0f, 1.0f}, Location::SilentLocation); },
                   State::Rest},
        AnswerCase{{}, [](Enemy& e) { e.sight->OnTargetSeen.Raise(); }, State::Patrol}));

// The arrival event is raised by hand, so the enemy does not have to walk there. The check
// behaviour handles the arrival, finds no row for it and is finished once as the patrol takes
// over.
TEST_F(EnemyControllerTest, reaching_the_place_to_check_without_a_row_returns_to_patrol) {
  Enemy e = MakeEnemy({-3.0f, 0.0f, -3.0f}, {{State::Patrol, Transition::HearNoise, State::GoToCheckLocation}});
  Start(e);
  e.hearing->OnHearNoise.Raise({0.0f, 0.0f, 0.0f}, Location::SilentLocation);
  // The test ends in Patrol, the state it also began in, so without this stop an ignored noise
  // would look like a correct return.
  ASSERT_EQ(e.Current(), State::GoToCheckLocation) << log.Text();
  e.walker->OnWalkingDestinationReached.Raise();
  EXPECT_EQ(e.check->reached, 1);
  EXPECT_EQ(e.Current(), State::Patrol);
  EXPECT_EQ(e.check->finished, 1);
}

TEST_F(EnemyControllerTest, an_answer_equal_to_the_state_changes_nothing_but_going_blind_begins_the_patrol_again) {
  Enemy e = MakeEnemy({-3.0f, 0.0f, -3.0f}, {{State::Patrol, Transition::HearNoise, State::Rest}});
  Start(e);
  e.hearing->OnHearNoise.Raise({0.0f, 0.0f, 0.0f}, Location::SilentLocation);
  ASSERT_EQ(e.Current(), State::Rest);
  // The rest behaviour has no row for a noise: Patrol. For a sighting neither: Patrol again.
  e.ai->ChangeBehaviour(State::Rest);
  // The noise began Rest once. Asking ChangeBehaviour for the state already current still ends
  // that run and begins another, hence two begins and one finish.
  EXPECT_EQ(e.rest->begun, 2);
  EXPECT_EQ(e.rest->finished, 1);

  int begins = 0;
  // Declared after the counter its lambda captures by reference, so it is destroyed first.
  Engine::Subscription counting = e.patrol->OnBeginPatrol.Add([&] { ++begins; });
  e.ai->ChangeBehaviour(State::Patrol);
  ASSERT_EQ(begins, 1);
  // Earlier changes of state may have closed the eyes already, so the count is compared with its
  // value just before the enemy goes blind.
  const int stopsBefore = e.sight->stopped;
  e.ai->GoBlind();
  // The state is Patrol before and after, so only the counter shows that the patrol was begun a
  // second time.
  EXPECT_EQ(begins, 2);
  EXPECT_EQ(e.sight->stopped, stopsBefore + 1);
  EXPECT_EQ(e.Current(), State::Patrol);
}

// The two rows lead from Rest to different states so that the result tells which question was
// answered: FollowPlayer would mean the alarm was treated as a noise. The behaviour's own noise
// handler still runs, which its counter shows.
TEST_F(EnemyControllerTest, an_alarm_runs_the_behaviours_own_reaction_to_a_noise_then_answers_the_alarm_row) {
  Enemy e = MakeEnemy({-3.0f, 0.0f, -3.0f},
                      {{State::Rest, Transition::HearNoise, State::FollowPlayer},
                       {State::Rest, Transition::Alarm, State::GoToCheckLocation}},
                      nullptr, State::Rest);
  Start(e);
  e.hearing->OnHearAlarm.Raise({0.0f, 0.0f, 0.0f}, Location::Initial);
  EXPECT_EQ(e.rest->noises, 1);
  EXPECT_EQ(e.Current(), State::GoToCheckLocation);
  // The check behaviour has no rows: every question answers Patrol.
  e.sight->OnTargetSeen.Raise();
  EXPECT_EQ(e.Current(), State::Patrol);
}

TEST_F(EnemyControllerTest, a_patrol_the_zone_graph_offers_no_waypoint_walks_nowhere_instead_of_to_a_bad_place) {
  // A bare object that is no waypoint of a zone, so a start from it leaves the enemy without a
  // current zone.
  Engine::GameObject& outside = Create("Outside");
  outside.transform().SetPosition({-3.0f, 0.0f, 3.0f});
  Enemy e = MakeEnemy({-3.0f, 0.0f, 3.0f}, {}, &outside.transform());
  int announced = 0;
  // Subscribed before Start because the patrol begins during it and an announcement made there
  // would otherwise be missed.
  Engine::Subscription s = e.patrol->OnTargetNewPositionFound.Add([&](glm::vec3) { ++announced; });
  Start(e);
  EXPECT_EQ(e.detector->CurrentZone(), nullptr);
  EXPECT_EQ(announced, 0);
  // The wording of the message is part of the check, so changing the log text breaks this test.
  EXPECT_TRUE(log.Contains("Ha pedido destination para patrol y el currentZone es null"));
  // Thirty frames give a walker with a bad destination time to leave its place, which the absence
  // of an announcement alone would not rule out.
  Step(30);
  EXPECT_LT(glm::distance(e.go->transform().Position(), glm::vec3(-3.0f, 0.1f, 3.0f)), 0.1f);
}

TEST_F(EnemyControllerTest, noises_and_alarms_are_not_asked_while_following_the_player) {
  Enemy e = MakeEnemy({-3.0f, 0.0f, -3.0f},
                      {{State::Patrol, Transition::SeePlayer, State::FollowPlayer},
                       {State::FollowPlayer, Transition::HearNoise, State::Rest},
                       {State::FollowPlayer, Transition::Alarm, State::Rest}});
  Start(e);
  e.sight->OnTargetSeen.Raise();
  ASSERT_EQ(e.Current(), State::FollowPlayer);
  // Being in FollowPlayer does not close the ears; this flag of the follow behaviour does. Both
  // rows lead to Rest, so a question that got through would change the state.
  e.follow->following = true;
  e.hearing->OnHearNoise.Raise({0.0f, 0.0f, 0.0f}, Location::Initial);
  e.hearing->OnHearAlarm.Raise({0.0f, 0.0f, 0.0f}, Location::Initial);
  EXPECT_EQ(e.Current(), State::FollowPlayer);
  // The same alarm with the flag down leads to Rest, which shows that the row works and that the
  // flag held the earlier one back.
  e.follow->following = false;
  e.hearing->OnHearAlarm.Raise({0.0f, 0.0f, 0.0f}, Location::Initial);
  EXPECT_EQ(e.Current(), State::Rest);
  EXPECT_TRUE(log.Contains("ha llegado al BasicAI y llama DoOnAlarm"));
  EXPECT_TRUE(log.Contains("FollowPlayer: es el estado actual"));
  EXPECT_TRUE(log.Contains("Change Behaviour next behaviour state"));
}

TEST_F(EnemyControllerTest, a_catch_while_a_sighting_is_answered_is_ignored_and_the_catcher_stays_listened_to) {
  Enemy e = MakeEnemy({-3.0f, 0.0f, -3.0f}, {}, nullptr, State::Rest);
  // Keeps the answer to a sighting pending until the test completes sightAnswer, so that other
  // events can arrive in between.
  e.rest->holdSight = true;
  Start(e);
  e.sight->OnTargetSeen.Raise();
  ASSERT_TRUE(e.ai->SeePlayer());
  e.catcher->OnCatchPlayer.Raise(&e.go->transform());
  EXPECT_FALSE(e.ai->CatchingPlayer());
  EXPECT_EQ(e.catcher->OnCatchPlayer.ListenerCount(), 1u);
  // A second sighting meanwhile is not taken up either.
  e.sight->OnTargetSeen.Raise();
  // No frame is stepped before the checks: completing the answer must clear SeePlayer() at once.
  // The answer equals the current state, so the enemy stays in Rest.
  e.rest->sightAnswer.TrySetResult(State::Rest);
  EXPECT_FALSE(e.ai->SeePlayer());
  EXPECT_EQ(e.Current(), State::Rest);

  // A catch by an enemy that neither kills nor stuns stops the catcher and listens to it again.
  const int begunBefore = e.catcher->begun;
  e.catcher->OnCatchPlayer.Raise(&e.go->transform());
  EXPECT_FALSE(e.ai->CatchingPlayer());
  EXPECT_EQ(e.catcher->begun, begunBefore + 1);
  EXPECT_EQ(e.catcher->OnCatchPlayer.ListenerCount(), 1u);
  EXPECT_EQ(e.rest->OnEndBehaviour.ListenerCount(), 1u);
}

// Cancelling must clear SeePlayer() just as a result does. If it stayed true, catches would go on
// being ignored, as in the previous test while the answer was pending. A cancelled answer is also
// not to be logged as an error.
TEST_F(EnemyControllerTest, a_sighting_whose_answer_is_cancelled_lets_later_sightings_and_catches_through) {
  Enemy e = MakeEnemy({-3.0f, 0.0f, -3.0f}, {}, nullptr, State::Rest);
  e.rest->holdSight = true;
  Start(e);
  e.sight->OnTargetSeen.Raise();
  ASSERT_TRUE(e.ai->SeePlayer());
  e.rest->sightAnswer.TrySetCanceled();
  EXPECT_FALSE(e.ai->SeePlayer());
  EXPECT_EQ(e.Current(), State::Rest);
  EXPECT_EQ(Errors(), 0u) << log.Text();
}

TEST_F(EnemyControllerTest, two_starts_leave_one_listener_on_every_event) {
  Enemy e = MakeEnemy({-3.0f, 0.0f, -3.0f}, {}, nullptr, State::Rest);
  Start(e);
  e.ai->StopAI();
  Start(e);
  EXPECT_EQ(e.walker->OnWalkingDestinationReached.ListenerCount(), 1u);
  EXPECT_EQ(e.sight->OnTargetSeen.ListenerCount(), 1u);
  EXPECT_EQ(e.sight->OnTargetLost.ListenerCount(), 1u);
  EXPECT_EQ(e.hearing->OnHearNoise.ListenerCount(), 1u);
  EXPECT_EQ(e.catcher->OnCatchPlayer.ListenerCount(), 1u);
  EXPECT_EQ(e.disabler->OnDisableAI.ListenerCount(), 1u);
  EXPECT_EQ(e.killable->OnBeKilled.ListenerCount(), 1u);
  // Two begins prove that the second start really ran, so the single listeners above are not the
  // result of a start that was skipped.
  EXPECT_EQ(e.rest->begun, 2);
  const int before = e.rest->reached;
  e.walker->OnWalkingDestinationReached.Raise();
  // A handler subscribed twice would give before + 2 for this one event.
  EXPECT_EQ(e.rest->reached, before + 1);
}

TEST_F(EnemyControllerTest, a_killed_enemy_stops_listening_and_patrols_500_ms_after_it_is_brought_back) {
  Enemy e = MakeEnemy({-3.0f, 0.0f, -3.0f}, {}, nullptr, State::Rest);
  Start(e);
  e.killable->Kill();
  EXPECT_FALSE(e.walker->Walking());
  EXPECT_FALSE(e.sight->open);
  // Death detaches both the behaviour and the senses, so a noise near the dead enemy cannot change
  // its state.
  EXPECT_EQ(e.rest->OnEndBehaviour.ListenerCount(), 0u);
  EXPECT_EQ(e.hearing->OnHearNoise.ListenerCount(), 0u);

  int patrols = 0;
  Engine::Subscription counting = e.patrol->OnBeginPatrol.Add([&] { ++patrols; });
  e.killable->Resurrect();
  // The two waits bracket the delay: at 450 ms the enemy still reports Rest, at 550 ms it patrols.
  StepSeconds(0.45);
  EXPECT_EQ(e.Current(), State::Rest);
  StepSeconds(0.1);
  EXPECT_EQ(e.Current(), State::Patrol);
  EXPECT_EQ(patrols, 1);
  EXPECT_TRUE(e.sight->open);
  EXPECT_EQ(e.hearing->OnHearNoise.ListenerCount(), 1u);
  EXPECT_EQ(e.killable->OnBeKilled.ListenerCount(), 1u);
  // Listening for the resurrection has ended again, while one listener waits for the next kill.
  EXPECT_EQ(e.killable->OnBeResurrected.ListenerCount(), 0u);
}

TEST_F(EnemyControllerTest, a_dead_enemy_started_again_is_brought_back_and_patrols_whatever_its_state) {
  Enemy e = MakeEnemy({-3.0f, 0.0f, -3.0f}, {}, nullptr, State::Rest);
  Start(e);
  e.killable->Kill();
  // No Resurrect call is made: starting a dead enemy revives it at once, but the state stays Rest
  // until the delay has passed, and 0.6 s covers it.
  Start(e);
  EXPECT_TRUE(e.killable->alive);
  EXPECT_EQ(e.Current(), State::Rest);
  StepSeconds(0.6);
  EXPECT_EQ(e.Current(), State::Patrol);
}

TEST_F(EnemyControllerTest, an_enemy_without_a_walker_says_so_and_does_not_start) {
  // The name has to be spelled out to reach the last argument, which leaves the walker out.
  Enemy e = MakeEnemy({-3.0f, 0.0f, -3.0f}, {}, nullptr, State::Patrol, "Guard", false);
  Start(e);
  // With no behaviour chosen at all, the start ended before any state was entered.
  EXPECT_EQ(e.ai->EnemyBehaviour(), nullptr);
  EXPECT_TRUE(log.Contains("the enemy needs a walker, an animator and an enemy disabler to start"));
}

TEST_F(EnemyControllerTest, a_resurrection_pending_when_the_enemy_is_destroyed_never_resumes_into_it) {
  Enemy e = MakeEnemy({-3.0f, 0.0f, -3.0f}, {}, nullptr, State::Rest);
  Start(e);
  e.killable->Kill();
  e.killable->Resurrect();
  int patrols = 0;
  Engine::Subscription counting = e.patrol->OnBeginPatrol.Add([&] { ++patrols; });
  // Destroyed in the same frame as the resurrection, so the 500 ms wait is still running. One
  // second steps well past its end, and afterwards only the local counter and the log are read.
  Engine::Destroy(*e.go);
  StepSeconds(1.0);
  EXPECT_EQ(patrols, 0);
  EXPECT_EQ(Errors(), 0u) << log.Text();
}

}  // namespace
}  // namespace Orvalis::Testing
