// The episode antagonist's rest on the test level: walking to a rest spot drawn at random, dozing
// with its eyes closed, getting up to a secondary spot and starting over, waking on noise and
// sight, and the props its animations move.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "ai/episode/GrumCharacter.h"
#include "ai/reactions/ReactionSceneTest.h"
#include "platform/animation/AnimationClip.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "world/IElectrocutable.h"

namespace Orvalis::Testing {
namespace {

using namespace Brask::Game::IA::Enemy;
using Game::IA::EnemyDoAnimationOnTriggerEnter;
using Game::IA::State;

// The electrocution state is a plain flag that a test sets directly. Both Electrocute overloads
// finish at once and leave it alone.
class StubShockable final : public Engine::Component, public Game::Environment::IElectrocutable {
 public:
  bool shocked = false;
  bool Electrocuted() const override { return shocked; }
  Engine::Task<> Electrocute() override { return Engine::Task<>::CompletedTask(); }
  Engine::Task<> Electrocute(float) override { return Engine::Task<>::CompletedTask(); }
};

// Each test calls Make first: until then grum, props and shock are null and there is no enemy. The
// counters and targets record what the behaviour announces, so tests can compare values before and
// after a step.
struct GrumTest : ReactionSceneTest {
  std::vector<EnemyDoAnimationOnTriggerEnter*> restSpots, secondarySpots;
  EnemyRestGrumBehaviour* grum = nullptr;
  GrumObjectsAnimationManager* props = nullptr;
  StubShockable* shock = nullptr;
  Enemy enemy;
  int opened = 0, closed = 0, stopsSleeping = 0, clips = 0;
  std::vector<glm::vec3> targets;
  // Declared after the counters and vectors its handlers write to, so it is destroyed before them.
  std::vector<Engine::Subscription> counting;

  // A trigger spot 2 m wide whose rest place is its centre, with one 0.5 s clip.
  EnemyDoAnimationOnTriggerEnter& Spot(const std::string& name, glm::vec3 at) {
    // The trigger object sits 1 m above the rest place, so its 2 m box reaches from the floor to a
    // height of 2 m. The place is a child, positioned separately at floor level.
    Engine::GameObject& go = Create(name);
    go.transform().SetPosition(at + glm::vec3(0.0f, 1.0f, 0.0f));
    auto& box = go.AddComponent<Engine::BoxCollider>();
    box.SetSize({2.0f, 2.0f, 2.0f});
    box.SetIsTrigger(true);
    Engine::GameObject& place = Create(name + "Place", &go.transform());
    place.transform().SetPosition(at);
    auto& spot = go.AddComponent<EnemyDoAnimationOnTriggerEnter>();
    spot.Set(&place.transform(), {Engine::AnimationClip::Make("Rest", 0.5f)});
    return spot;
  }

  void Make(bool withSpots = true) {
    if (withSpots) {
      restSpots = {&Spot("BedA", {3.0f, 0.0f, 3.0f}), &Spot("BedB", {-3.0f, 0.0f, 3.0f})};
      secondarySpots = {&Spot("Desk", {14.0f, 0.0f, 2.0f})};
    }
    // Switched off only while MakeEnemy runs, because this enemy gets the real rest behaviour from
    // extraParts; it is restored below.
    fakeRest = false;
    // MakeEnemy has to run this before it returns, since the subscriptions further down
    // dereference grum. The props manager is added before the behaviour because Set takes it as an
    // argument.
    extraParts = [this](Enemy& e) {
      e.go->AddComponent<Engine::CapsuleCollider>();
      e.go->AddComponent<Engine::Rigidbody>().SetIsKinematic(true);
      shock = &e.go->AddComponent<StubShockable>();
      props = &React<GrumObjectsAnimationManager>(*e.go);
      grum = &e.go->AddComponent<EnemyRestGrumBehaviour>();
      EnemyRestGrumBehaviour::Spots rest(restSpots.begin(), restSpots.end());
      EnemyRestGrumBehaviour::Spots secondary(secondarySpots.begin(), secondarySpots.end());
      // The 2.0 is the length of the doze in seconds, and the get-up clip lasts 0.5 s. The timed
      // steps in the tests are built on these two values.
      grum->Set(rest, secondary, 2.0f, Engine::AnimationClip::Make("GetUp", 0.5f), props);
    };
    // The only row leads from Rest back to Rest, so reaching a target keeps the enemy in the state
    // under test.
    enemy = MakeEnemy({0.0f, 0.0f, -3.0f}, {{State::Rest, Game::IA::Transition::TargetReached, State::Rest}},
                      nullptr, State::Rest, "Grum");
    extraParts = nullptr;
    fakeRest = true;
    // The handlers are added before Start because the first rest spot is announced while starting:
    // tests read targets.back() right after Make, without a step.
    counting.push_back(grum->OnOpenEyes.Add([this] { ++opened; }));
    counting.push_back(grum->OnCloseEyes.Add([this] { ++closed; }));
    counting.push_back(grum->OnStopSleeping.Add([this] { ++stopsSleeping; }));
    counting.push_back(grum->OnTargetNewPositionFound.Add([this](glm::vec3 p) { targets.push_back(p); }));
    counting.push_back(enemy.animator->OnPlayCustomClip.Add([this](float) { ++clips; }));
    Start(enemy);
    enemy.anim->SetBool("isAlive", true);
  }
  int ActiveRestSpots() const {
    int n = 0;
    for (auto* spot : restSpots) n += spot->gameObject().ActiveSelf() ? 1 : 0;
    return n;
  }
  // Measures to the rest place on the floor, not to the trigger object 1 m above it.
  float To(const EnemyDoAnimationOnTriggerEnter& spot) const {
    return glm::distance(enemy.go->transform().Position(), spot.TransformWhereDoAnimation()->Position());
  }
};

// The spot is drawn at random, so six rounds give both beds a chance to come up. Finishing the
// behaviour switches the current spot off, and the next begin switches one on again.
TEST_F(GrumTest, each_begin_of_the_rest_loop_keeps_exactly_one_rest_spot_active) {
  Make();
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(ActiveRestSpots(), 1);
    EXPECT_FALSE(secondarySpots[0]->gameObject().ActiveSelf());
    ASSERT_NE(grum->CurrentRestSpot(), nullptr);
    EXPECT_TRUE(grum->CurrentRestSpot()->gameObject().ActiveSelf());
    EXPECT_EQ(targets.back(), grum->CurrentRestSpot()->TransformWhereDoAnimation()->Position());
    grum->SetBehaviourFinished();
    EXPECT_EQ(ActiveRestSpots(), 0);
    Engine::Task<> again = grum->BeginBehaviour(enemy.animator, life.Token());
  }
}

TEST_F(GrumTest, it_rests_dozes_gets_up_works_at_a_secondary_spot_and_starts_over) {
  Make();
  EnemyDoAnimationOnTriggerEnter* bed = grum->CurrentRestSpot();
  int rested = 0;
  counting.push_back(bed->OnAnimationDone.Add([&] { ++rested; }));
  ASSERT_TRUE(StepUntil([&] { return rested == 1; }, 60 * 15));  // walked there and rested
  EXPECT_LT(To(*bed), 0.7f);
  // Eyes may already have opened and sight may already have stopped during the start, so the
  // checks below compare with these values instead of with zero.
  const int opensBefore = opened, stopsBefore = enemy.sight->stopped;
  grum->PrimaryRestState();  // the resting clip's event
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(enemy.sight->stopped, stopsBefore + 1);
  // The doze lasts 2.0 s: after 1.9 s it is still on, after 2.1 s the get-up clip is running. That
  // clip ends at about 2.5 s, so at 2.7 s the antagonist is up, with its eyes open and the desk as
  // its target.
  StepSeconds(1.9);
  EXPECT_TRUE(grum->Dozing());
  StepSeconds(0.2);
  EXPECT_FALSE(grum->Dozing());
  EXPECT_TRUE(grum->WakingUp());  // the get-up clip
  EXPECT_TRUE(secondarySpots[0]->gameObject().ActiveSelf());
  StepSeconds(0.6);
  EXPECT_FALSE(grum->WakingUp());
  EXPECT_EQ(opened, opensBefore + 1);
  EXPECT_EQ(targets.back(), secondarySpots[0]->TransformWhereDoAnimation()->Position());
  int worked = 0;
  counting.push_back(secondarySpots[0]->OnAnimationDone.Add([&] { ++worked; }));
  ASSERT_TRUE(StepUntil([&] { return worked == 1; }, 60 * 20));
  EXPECT_EQ(ActiveRestSpots(), 1);  // off to a new rest spot
  EXPECT_EQ(targets.back(), grum->CurrentRestSpot()->TransformWhereDoAnimation()->Position());
  // The countdown is back at its full 2 s, ready for the next doze.
  EXPECT_FLOAT_EQ(grum->CountDownPrimaryRest(), 2.0f);
}

TEST_F(GrumTest, a_noise_while_walking_re_targets_without_getting_up_and_one_while_getting_up_changes_nothing) {
  Make();
  const int clipsBefore = clips;
  Engine::Task<State> walking = grum->DoOnHearNoise({1.0f, 0.0f, 1.0f}, Game::IA::Location::Initial, life.Token());
  // No frame has been stepped: without a doze to end there is no get-up clip to wait for, so the
  // reaction completes within the call.
  ASSERT_TRUE(walking.IsCompleted());
  EXPECT_EQ(stopsSleeping, 1);
  EXPECT_EQ(targets.back(), glm::vec3(1.0f, 0.0f, 1.0f));
  EXPECT_EQ(clips, clipsBefore);

  // From here the antagonist dozes, so the next noise has to go through the get-up clip first.
  grum->PrimaryRestState();
  Engine::Task<State> dozing = grum->DoOnHearNoise({2.0f, 0.0f, 2.0f}, Game::IA::Location::Initial, life.Token());
  EXPECT_TRUE(grum->WakingUp());
  const size_t targetsBefore = targets.size();
  Engine::Task<State> meanwhile = grum->DoOnHearNoise({5.0f, 0.0f, 5.0f}, Game::IA::Location::Initial, life.Token());
  ASSERT_TRUE(meanwhile.IsCompleted());
  EXPECT_EQ(meanwhile.Result(), State::Rest);
  // One stop for each of the first two noises; the third arrives during the get-up clip and adds
  // neither a stop nor a target.
  EXPECT_EQ(stopsSleeping, 2);
  EXPECT_EQ(targets.size(), targetsBefore);
  StepSeconds(1.0);
  ASSERT_TRUE(dozing.IsCompleted());
  EXPECT_EQ(targets.back(), glm::vec3(2.0f, 0.0f, 2.0f));
}

TEST_F(GrumTest, an_electrocuted_antagonist_that_gets_up_keeps_its_eyes_closed) {
  Make();
  grum->PrimaryRestState();
  // Set after it has fallen asleep and before the sighting, so the get-up itself meets the
  // electrocuted state.
  shock->shocked = true;
  const int opensBefore = opened;
  Engine::Task<State> sighting = grum->DoOnSeePlayer(life.Token());
  StepSeconds(1.0);
  ASSERT_TRUE(sighting.IsCompleted());
  EXPECT_EQ(opened, opensBefore);
}

TEST_F(GrumTest, empty_spot_lists_are_reported_and_leave_it_where_it_is) {
  Make(false);
  EXPECT_TRUE(log.Contains("'beginRestAnimationPositions' is empty"));
  EXPECT_EQ(grum->CurrentRestSpot(), nullptr);
  grum->PrimaryRestState();
  // Runs past the 2 s doze, which is when a secondary spot is looked for. With none to go to, no
  // get-up is under way afterwards, and the empty lists do not count as errors.
  StepSeconds(2.5);
  EXPECT_TRUE(log.Contains("'secondaryAnimationPositions' is empty"));
  EXPECT_FALSE(grum->WakingUp());
  EXPECT_EQ(Errors(), 0u);
}

TEST_F(GrumTest, objects_in_hand_pile_up_until_put_away_and_a_resurrection_slides_the_slider_out) {
  Make();
  std::vector<Engine::Ref<Engine::GameObject>> cups;
  for (int i = 0; i < 3; ++i) {
    Engine::GameObject& cup = Create("Cup" + std::to_string(i), &enemy.go->transform());
    cup.SetActive(false);
    cups.push_back(&cup);
  }
  props->SetObjectsOnHand(cups, {});
  auto held = [&] {
    int n = 0;
    for (auto& cup : cups) n += cup->ActiveSelf() ? 1 : 0;
    return n;
  };
  props->ActiveObjectOnHand();
  EXPECT_EQ(held(), 1);
  // A call need not add another cup, so it is repeated up to 30 times and stops once two are held.
  for (int i = 0; i < 30 && held() < 2; ++i) props->ActiveObjectOnHand();
  EXPECT_EQ(held(), 2);  // the first one stays in hand
  props->InactiveObjectOnHand();
  EXPECT_EQ(held(), 0);

  Engine::GameObject& slider = Create("Slider");
  Engine::GameObject& inside = Create("Inside");
  inside.transform().SetPosition({0.0f, 1.0f, 0.0f});
  Engine::GameObject& outside = Create("Outside");
  outside.transform().SetPosition({0.0f, 1.0f, 2.0f});
  // A slide takes 0.5 s, so the 0.6 s steps below see it finished. The two ends are 2 m apart, far
  // more than the 1 mm tolerance.
  props->SetSlider(&slider, &inside.transform(), &outside.transform(), 0.5f, "Slide");
  props->SliderIn();
  StepSeconds(0.6);
  EXPECT_LT(glm::distance(slider.transform().Position(), inside.transform().Position()), 1e-3f);
  // Nothing calls the slider here: the props manager reacts to the resurrection itself and plays
  // the slide sound a second time.
  enemy.killable->Resurrect();
  StepSeconds(0.6);
  EXPECT_LT(glm::distance(slider.transform().Position(), outside.transform().Position()), 1e-3f);
  EXPECT_EQ(audio.atTransform, (std::vector<std::string>{"Slide", "Slide"}));
}

}  // namespace
}  // namespace Orvalis::Testing
