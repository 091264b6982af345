// Non-hostile characters: the destinations manager's progress through its list, and the walking
// and resting characters frightened by the player, on whole characters of the test level.
#include <gtest/gtest.h>

#include "ai/EnemySceneTest.h"
#include "ai/behaviours/IDestinationSettable.h"
#include "ai/behaviours/NPCBehaviours.h"
#include "ai/behaviours/NPCDestinationsManager.h"
#include "core/checkable_events/CheckableEventsProvider.h"
#include "platform/animation/AnimationClip.h"

namespace Orvalis::Testing {
namespace {

using Game::IA::State;
using Game::IA::Transition;

// Checks how a list of destinations unlocked by named events moves a character on, and how a
// character frightened by the player reacts while walking or at rest. The list tests use a bare
// object whose RecordingDestinations keeps what the manager sends, so the choice is visible
// without any walking. The other two fixtures build a whole villager, raise its sight event by
// hand and step frames. Position, eyes, animation and recorded noises then show the reaction.
class RecordingDestinations final : public Engine::Component, public Game::IA::IDestinationSettable {
 public:
  // Kept in the order of sending, repeats included, so back() is the latest choice.
  std::vector<Engine::Transform*> sent;
  void SetNextDestination(Engine::Transform* destination) override { sent.push_back(destination); }
};

// achievedBefore is achieved before the manager exists and achieve afterwards. sentTo is an index
// into entries, and startsOver says whether every event in the list ends up unachieved.
struct ProgressCase {
  std::vector<std::vector<std::string>> entries;
  std::vector<std::string> achievedBefore;
  std::string achieve;
  size_t sentTo;
  bool startsOver;
};

struct DestinationsTest : Engine::Testing::SceneTest {
  CheckableEvents::CheckableEventsProvider events;
  RecordingDestinations* character = nullptr;
  Game::IA::NPCDestinationsManager* manager = nullptr;
  // places[i] belongs to entries[i], which lets a case name its destination by index.
  std::vector<Engine::GameObject*> places;

  void Make(const std::vector<std::vector<std::string>>& entries) {
    Engine::Runtime::ConstructionScope scope(runtime);
    Engine::GameObject& go = Create("Villager");
    character = &go.AddComponent<RecordingDestinations>();
    manager = &go.AddComponent<Game::IA::NPCDestinationsManager>();
    manager->Inject(&events);
    std::vector<Game::IA::DestinationCheckableEvents> list;
    for (size_t i = 0; i < entries.size(); ++i) {
      places.push_back(&Create("Place" + std::to_string(i)));
      // Takes the address of the object's transform, not of a slot in places, so the growth of
      // that vector does not disturb the list.
      list.push_back({&places.back()->transform(), entries[i]});
    }
    manager->SetDestinations(std::move(list));
  }
};

struct ProgressTest : DestinationsTest, testing::WithParamInterface<ProgressCase> {};

// The unlocked run is counted from the front and ends before the first locked entry. With {a},
// {b}, {c} and both a and b achieved, it covers indexes 0 and 1, so the character is sent to place
// 1. If the first entry is locked, place 0 is chosen.
TEST_P(ProgressTest, an_achievement_sends_the_character_to_the_end_of_the_unlocked_run) {
  const ProgressCase& c = GetParam();
  // These come before Make, so the manager has to take into account events it finds achieved as
  // well as the one achieved while it watches.
  for (const auto& name : c.achievedBefore) events.GetCheckableEvent(name)->Achieve();
  Make(c.entries);
  events.GetCheckableEvent(c.achieve)->Achieve();
  ASSERT_FALSE(character->sent.empty());
  EXPECT_EQ(character->sent.back(), &places[c.sentTo]->transform());
  // Exactly one place may be active, the chosen one; a place left active from an earlier step
  // fails here.
  for (size_t i = 0; i < places.size(); ++i) EXPECT_EQ(places[i]->ActiveSelf(), i == c.sentTo) << i;
  // The event in c.achieve was achieved just above, so finding none achieved means that the
  // manager has failed them all again.
  bool anyAchieved = false;
  for (const auto& entry : c.entries)
    for (const auto& name : entry) anyAchieved |= events.GetCheckableEvent(name)->Achieved();
  EXPECT_EQ(!anyAchieved, c.startsOver);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, ProgressTest,
    testing::Values(
        // The first entry locked: the first destination, whatever else is achieved.
        ProgressCase{{{"a"}, {"b"}}, {}, "b", 0, false},
        // The first two unlocked, the third not: the second.
        ProgressCase{{{"a"}, {"b"}, {"c"}}, {"a"}, "b", 1, false},
        // An entry without events is always unlocked.
        ProgressCase{{{}, {"b"}, {"c"}}, {}, "b", 1, false},
        // The last missing event: the last destination, and every watched event is failed.
        ProgressCase{{{"a"}, {"b"}}, {"a"}, "b", 1, true}));

// Creation sets which place is active and what NextDestination returns, but the character hears of
// a destination only when there is progress.
TEST_F(DestinationsTest, at_creation_only_the_first_destination_is_active_and_nothing_is_sent) {
  Make({{"a"}, {"b"}});
  EXPECT_TRUE(places[0]->ActiveSelf());
  EXPECT_FALSE(places[1]->ActiveSelf());
  EXPECT_TRUE(character->sent.empty());
  EXPECT_EQ(manager->NextDestination(), &places[0]->transform());
}

TEST_F(DestinationsTest, an_empty_list_is_reported_and_sends_nobody_anywhere) {
  Make({});
  // Called directly, because an empty list has no event whose achievement could trigger it.
  manager->GoToNextDestination();
  EXPECT_TRUE(character->sent.empty());
  EXPECT_TRUE(log.Contains("'destinationsWithEventsToCheck' is empty"));
}

struct WalkingNPCTest : EnemySceneTest {
  Game::IA::NPCGoToCheckLocationBehaviour* walking = nullptr;
  Engine::GameObject& market = Create("Market");
  int sightings = 0;
  Enemy villager;
  Engine::Subscription seen;

  WalkingNPCTest() {
    market.transform().SetPosition({3.0f, 0.0f, 3.0f});
    fakeCheck = false;
    extraParts = [this](Enemy& e) { walking = &e.go->AddComponent<Game::IA::NPCGoToCheckLocationBehaviour>(); };
    // Both rows lead back to the same state, so arrival and fright show in the behaviour and the
    // eyes, not in Current.
    villager = MakeEnemy({-3.0f, 0.0f, -3.0f},
                         {{State::GoToCheckLocation, Transition::TargetReached, State::GoToCheckLocation},
                          {State::GoToCheckLocation, Transition::SeePlayer, State::GoToCheckLocation}},
                         nullptr, State::GoToCheckLocation, "Villager");
    // Counts sightings that get through to the AI, so a sensor event ignored while the eyes are
    // closed leaves the count alone.
    seen = villager.ai->OnPlayerSeen.Add([this](Game::IA::IAI*, glm::vec3) { ++sightings; });
    Start(villager);
  }
  float ToMarket() const {
    return glm::distance(villager.go->transform().Position(), market.transform().Position());
  }
};

TEST_F(WalkingNPCTest, a_character_sent_on_walks_there_and_stays) {
  // Without a destination the villager must stay put; this second shows that the later walk comes
  // from SetNextDestination.
  StepSeconds(1.0);
  EXPECT_LT(glm::distance(villager.go->transform().Position(), glm::vec3(-3.0f, 0.0f, -3.0f)), 0.2f);
  walking->SetNextDestination(&market.transform());
  // The market is about 8.5 m away in a straight line, 6 m along each axis, and 12 s of frames are
  // allowed.
  ASSERT_TRUE(StepUntil([&] { return ToMarket() < 0.6f; }, 60 * 12));
  StepSeconds(2.0);
  EXPECT_LT(ToMarket(), 0.6f);
  EXPECT_EQ(villager.Current(), State::GoToCheckLocation);
}

// The fright comes 2 s into the walk. Half a second later the villager stands still, and 1.1 s
// after the fright it is running, with its eyes still closed until it arrives.
TEST_F(WalkingNPCTest, a_fright_closes_the_eyes_until_the_next_destination_is_announced) {
  walking->SetNextDestination(&market.transform());
  StepSeconds(2.0);
  EXPECT_TRUE(villager.sight->open);
  villager.sight->OnTargetSeen.Raise();
  EXPECT_EQ(sightings, 1);
  EXPECT_FALSE(villager.sight->open);
  EXPECT_TRUE(walking->GettingScared());
  StepSeconds(0.5);
  EXPECT_LT(glm::length(villager.agent->Velocity()), 0.05f);  // it stopped to react
  villager.sight->OnTargetSeen.Raise();
  EXPECT_EQ(sightings, 1);  // blind meanwhile
  StepSeconds(0.6);
  EXPECT_FALSE(walking->GettingScared());
  EXPECT_TRUE(villager.walker->IsRunning());  // it runs on, still blind
  EXPECT_FALSE(villager.sight->open);
  // Half the time allowed in the walking test, since part of the way is already covered and the
  // villager now runs.
  ASSERT_TRUE(StepUntil([&] { return ToMarket() < 0.6f; }, 60 * 6));
  // Gives the eyes one more frame to open after the distance has dropped below 0.6 m.
  Step();
  EXPECT_TRUE(villager.sight->open);
  EXPECT_EQ(villager.Current(), State::GoToCheckLocation);
}

struct RestingNPCTest : EnemySceneTest {
  // Records each noise as a pair, position first and intensity second.
  EnemyTestNoise noise;
  Game::IA::NPCRestBehaviour* resting = nullptr;
  Enemy villager;

  RestingNPCTest() {
    fakeRest = false;
    extraParts = [this](Enemy& e) {
      resting = &e.go->AddComponent<Game::IA::NPCRestBehaviour>();
      resting->Inject(&noise);
      resting->SetScareRestingClips({Engine::AnimationClip::Make("Wave", 0.5f), Engine::AnimationClip::Make("Bow", 1.5f)});
    };
    // The transition table is empty, so the state after the fright comes from the fallback and not
    // from a row.
    villager = MakeEnemy({-3.0f, 0.0f, -3.0f}, {}, nullptr, State::Rest, "Villager");
    Start(villager);
  }
};

// Wave lasts 0.5 s and Bow 1.5 s. The checks fall at 0.3 s, inside Wave, at 1.8 s, inside Bow with
// no noise made yet, and at 2.1 s, after both, when the alarm must have been raised once.
TEST_F(RestingNPCTest, a_frightened_resting_character_plays_its_scare_clips_then_raises_the_alarm_where_it_stands) {
  EXPECT_TRUE(villager.sight->open);
  EXPECT_TRUE(villager.anim->GetCurrentAnimatorStateInfo(0).IsName("Rest") ||
              villager.anim->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  villager.sight->OnTargetSeen.Raise();
  EXPECT_FALSE(villager.sight->open);
  StepSeconds(0.3);
  EXPECT_TRUE(villager.anim->GetCurrentAnimatorStateInfo(0).IsName("Wave"));
  StepSeconds(1.5);
  EXPECT_TRUE(noise.noises.empty());
  StepSeconds(0.3);  // both clips, 2 s in all
  ASSERT_EQ(noise.noises.size(), 1u);
  EXPECT_EQ(noise.noises[0].second, Game::Audio::NoiseIntensity::Alarm);
  EXPECT_LT(glm::distance(noise.noises[0].first, glm::vec3(-3.0f, 0.0f, -3.0f)), 0.2f);
  EXPECT_EQ(villager.Current(), State::Patrol);  // the SeePlayer answer without a row
}

}  // namespace
}  // namespace Orvalis::Testing
