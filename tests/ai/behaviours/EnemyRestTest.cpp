// The Rest state: the sleeper and the busy resting enemy, on a whole enemy of the test level,
// frame by frame at 1/60 s. The get-up clip lasts 1 s.
#include <gtest/gtest.h>

#include "ai/EnemySceneTest.h"
#include "ai/behaviours/EnemyRestBehaviour.h"
#include "ai/behaviours/NPCDestinationsManager.h"
#include "ai/movement/ILocationChanger.h"
#include "core/checkable_events/CheckableEventsProvider.h"
#include "platform/animation/AnimationClip.h"

namespace Orvalis::Testing {
namespace {

using Game::IA::Location;
using Game::IA::State;
using Game::IA::Transition;

// Drives a whole guard through the Rest state in two forms: one that sleeps until a noise wakes
// it, and one that rests by walking between destinations. Both fixtures set extraParts before
// MakeEnemy, so the behaviour under test is already on the enemy when its events are subscribed to
// or the guard is started. The tests then raise sight and hearing events by hand, step frames and
// read the state, the eyes and the announced positions. FixedLocation tells the sleeper where it
// is, which decides whether it turns toward a noise.
class FixedLocation final : public Engine::Component, public Game::IA::ILocationChanger {
 public:
  // Starts as Initial, so in these tests a noise tagged Initial is in the sleeper's own location
  // and one tagged SilentLocation is not.
  Game::IA::Location location = Game::IA::Location::Initial;
  Game::IA::Location Location() const override { return location; }
  void SetLocation(Game::IA::Location value) override { location = value; }
  Engine::Task<> LeaveLocation(Engine::CancellationToken) override { return Engine::Task<>::CompletedTask(); }
  void SetLocationToInitial() override {}
  void ChangeLocation(Game::IA::Location) override {}
  void ForceNextLocation(Game::IA::Location) override {}
};

struct RestTest : EnemySceneTest {
  Game::IA::EnemyRestBehaviour* sleeper = nullptr;
  FixedLocation* changer = nullptr;
  // Must be set before Make, which reads it while the enemy is being built.
  bool withChanger = true;
  int started = 0, stoppedSleeping = 0;
  std::vector<glm::vec3> turns;
  std::vector<Engine::Subscription> s;
  Enemy guard;

  // Called by each test rather than from a constructor, so that a parameterised test can first
  // choose withChanger.
  void Make() {
    fakeRest = false;
    extraParts = [this](Enemy& e) {
      if (withChanger) changer = &e.go->AddComponent<FixedLocation>();
      sleeper = &e.go->AddComponent<Game::IA::EnemyRestBehaviour>();
    };
    // This single row is the way out of Rest that the tests wait for once the get-up is over.
    guard = MakeEnemy({-3.0f, 0.0f, -3.0f}, {{State::Rest, Transition::HearNoise, State::GoToCheckLocation}});
    guard.animator->SetGetUpClip(Engine::AnimationClip::Make("GetUp", 1.0f));
    // Comes after MakeEnemy, which fills in sleeper through extraParts, and before Start, so that
    // no start of sleep goes uncounted.
    s.push_back(sleeper->OnStartSleeping.Add([this] { ++started; }));
    s.push_back(sleeper->OnStopSleeping.Add([this] { ++stoppedSleeping; }));
    s.push_back(sleeper->OnTargetNewPositionFound.Add([this](glm::vec3 p) { turns.push_back(p); }));
    Start(guard);
    // Put to sleep as a behaviour that stopped walking hands over to it.
    guard.animator->StopWalking();
    guard.ai->ChangeBehaviour(State::Rest);
    Step();
  }
};

// With the noise at 0 s, the guard is still in Rest at 0.9 s and has changed by 1.1 s, because the
// 1 s get-up must finish before the transition is taken. The eyes stay shut during the get-up.
TEST_F(RestTest, a_sleeper_ignores_the_player_and_changes_behaviour_on_a_noise_once_it_has_got_up) {
  Make();
  EXPECT_EQ(started, 1);
  EXPECT_FALSE(guard.sight->open);
  EXPECT_TRUE(guard.anim->GetCurrentAnimatorStateInfo(0).IsName("Sleep"));
  guard.sight->OnTargetSeen.Raise();  // the player stands in front of it
  Step();
  EXPECT_EQ(guard.Current(), State::Rest);

  // The flag and the first stop event are set inside Raise itself; no frame passes before they are
  // checked.
  guard.hearing->OnHearNoise.Raise({2.0f, 0.0f, 2.0f}, Location::Initial);
  EXPECT_TRUE(sleeper->WakingUp());
  EXPECT_EQ(stoppedSleeping, 1);
  // A second noise during the get-up changes nothing.
  guard.hearing->OnHearNoise.Raise({-2.0f, 0.0f, 2.0f}, Location::Initial);
  EXPECT_EQ(stoppedSleeping, 1);
  StepSeconds(0.9);
  EXPECT_EQ(guard.Current(), State::Rest);
  EXPECT_FALSE(guard.sight->open);
  StepSeconds(0.2);
  EXPECT_EQ(guard.Current(), State::GoToCheckLocation);
  EXPECT_TRUE(guard.sight->open);
  // An assertion that ends the test, because turns[0] below must not be read from an empty vector.
  ASSERT_EQ(turns.size(), 1u);  // toward the first noise only
  EXPECT_EQ(turns[0], glm::vec3(2.0f, 0.0f, 2.0f));
  // Finishing the behaviour stops the sleep again, awake as it is.
  EXPECT_EQ(stoppedSleeping, 2);
}

struct TurnCase {
  bool changer;
  Location noiseLocation;
  bool turns;
};
struct RestTurnTest : RestTest, testing::WithParamInterface<TurnCase> {};

// Turning takes both a location changer on the enemy and a noise of the same location. Without a
// changer even an Initial noise gives no turn, yet the state still changes.
TEST_P(RestTurnTest, a_woken_sleeper_turns_toward_a_noise_of_its_own_location_only) {
  withChanger = GetParam().changer;
  Make();
  guard.hearing->OnHearNoise.Raise({2.0f, 0.0f, 2.0f}, GetParam().noiseLocation);
  StepSeconds(1.1);
  EXPECT_EQ(guard.Current(), State::GoToCheckLocation);  // any location wakes it
  EXPECT_EQ(turns.size(), GetParam().turns ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Locations, RestTurnTest,
                         testing::Values(TurnCase{true, Location::Initial, true},
                                         TurnCase{true, Location::SilentLocation, false},
                                         TurnCase{false, Location::Initial, false}));

struct BusyRestTest : EnemySceneTest {
  CheckableEvents::CheckableEventsProvider events;
  Engine::GameObject& fed = Create("Fed");
  Engine::GameObject& walked = Create("Walked");
  Game::IA::EnemyRestDoingStuffBehabiour* busy = nullptr;
  Game::IA::NPCDestinationsManager* manager = nullptr;
  Enemy cook;

  BusyRestTest() {
    fed.transform().SetPosition({3.0f, 0.0f, -3.0f});
    walked.transform().SetPosition({-3.0f, 0.0f, 3.0f});
    fakeRest = false;
    extraParts = [this](Enemy& e) {
      busy = &e.go->AddComponent<Game::IA::EnemyRestDoingStuffBehabiour>();
      manager = &e.go->AddComponent<Game::IA::NPCDestinationsManager>();
      // The manager watches the same provider the tests use, so a test unlocks an entry by
      // achieving its event by name.
      manager->Inject(&events);
      manager->SetDestinations({{&fed.transform(), {"Fed"}}, {&walked.transform(), {"Walked"}}});
      busy->SetDestinationsManager(manager);
    };
    // Reaching a destination leads back to Rest, so arrival does not take the cook out of the
    // state under test; a noise does.
    cook = MakeEnemy({-3.0f, 0.0f, -3.0f},
                     {{State::Rest, Transition::TargetReached, State::Rest},
                      {State::Rest, Transition::HearNoise, State::GoToCheckLocation}},
                     nullptr, State::Rest, "Cook");
    cook.animator->SetGetUpClip(Engine::AnimationClip::Make("GetUp", 1.0f));
    Start(cook);
  }
  float DistanceTo(Engine::GameObject& place) {
    return glm::distance(cook.go->transform().Position(), place.transform().Position());
  }
};

TEST_F(BusyRestTest, walks_eyes_open_to_the_destination_its_manager_hands_it_and_on_when_the_events_say) {
  // Beginning achieved the first entry's event and sent the cook there.
  EXPECT_TRUE(events.GetCheckableEvent("Fed")->Achieved());
  EXPECT_TRUE(fed.ActiveSelf());
  EXPECT_FALSE(walked.ActiveSelf());
  // Fed is 6 m from the cook's starting point, and the walk is given at most 10 s of frames.
  ASSERT_TRUE(StepUntil([&] { return DistanceTo(fed) < 0.6f; }, 60 * 10));
  EXPECT_TRUE(cook.sight->open);
  StepSeconds(2.0);
  EXPECT_LT(DistanceTo(fed), 0.6f);  // it stays where it was sent
  EXPECT_EQ(cook.Current(), State::Rest);

  // Fed was achieved at the start, so this is the last missing event. The manager reacts inside
  // Achieve, before another frame is stepped.
  events.GetCheckableEvent("Walked")->Achieve();
  // Every entry unlocked: sent to the last one, and the progress starts over.
  EXPECT_FALSE(events.GetCheckableEvent("Fed")->Achieved());
  EXPECT_FALSE(events.GetCheckableEvent("Walked")->Achieved());
  EXPECT_TRUE(walked.ActiveSelf());
  EXPECT_FALSE(fed.ActiveSelf());
  ASSERT_TRUE(StepUntil([&] { return DistanceTo(walked) < 0.6f; }, 60 * 12));
  EXPECT_EQ(cook.Current(), State::Rest);
}

// Unlike the sleeper, the cook gets no location changer and still turns toward a noise tagged
// SilentLocation.
TEST_F(BusyRestTest, a_noise_wakes_it_turns_it_toward_the_noise_whatever_the_location_and_then_hands_over) {
  ASSERT_TRUE(StepUntil([&] { return DistanceTo(fed) < 0.6f; }, 60 * 10));
  int turned = 0;
  Engine::Subscription s = busy->OnTargetNewPositionFound.Add([&](glm::vec3 p) {
    // Compares with the exact point of the noise, so other announced positions are not counted as
    // turns.
    if (p == glm::vec3(0.0f, 0.0f, 4.0f)) ++turned;
  });
  cook.hearing->OnHearNoise.Raise({0.0f, 0.0f, 4.0f}, Location::SilentLocation);
  EXPECT_EQ(cook.Current(), State::Rest);
  // Halfway through the 1 s get-up there is no turn yet; the next 0.6 s brings the total to 1.1 s,
  // past its end.
  StepSeconds(0.5);
  EXPECT_EQ(turned, 0);
  StepSeconds(0.6);
  EXPECT_EQ(turned, 1);
  EXPECT_EQ(cook.Current(), State::GoToCheckLocation);
}

}  // namespace
}  // namespace Orvalis::Testing
