// Missions and days: the one-mission form, the several-missions form switching puzzles by start
// location with its delayed start events, the per-difficulty day objects, and the reactions to a
// new life.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "flow/FlowDoubles.h"
#include "flow/FlowSceneTest.h"
#include "core/ServiceDoubles.h"
#include "flow/progress/GameProgressServiceOneMission.h"
#include "flow/progress/GameProgressServiceSeveralMissions.h"
#include "flow/game/OnNewLifeStarts.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace Orvalis::Testing {
// Registered inside the namespace of the type, which the macro names unqualified. The scene text
// below creates the levers by this type name.
BRASK_REGISTER_COMPONENT(InteractableBody);
}

namespace Orvalis::Game {
namespace {

using IA::Location;

// Counts the calls that the base class makes to its hook, so a test can tell whether a component
// in the scene has heard of a new life, apart from the fixture's own listener.
class CountNewLives final : public OnNewLifeStarts {
 public:
  static void Reflect(Engine::TypeBuilder<CountNewLives>& t) { t.Base<OnNewLifeStarts>(); }
  int lives = 0;

 protected:
  void DoOnNewLifeStarts() override { ++lives; }
};
BRASK_REGISTER_COMPONENT(CountNewLives);

// Gives both forms of the service the same doubles and listeners. A test builds its scene, passes
// the service to Use, steps once and then drives it by hand. The container, settings, events and
// log that the tests use come from the base fixture.
class GameProgressServiceTest : public Testing::FlowSceneTest {
 public:
  std::shared_ptr<Testing::FakeSceneTransitionView> transition = std::make_shared<Testing::FakeSceneTransitionView>();
  std::shared_ptr<Testing::FakeLocalization> localization = std::make_shared<Testing::FakeLocalization>();
  std::shared_ptr<Testing::FakeAudioProvider> audio = std::make_shared<Testing::FakeAudioProvider>();
  std::shared_ptr<Testing::FakeAnalyticsService> analytics = std::make_shared<Testing::FakeAnalyticsService>();
  IGameProgressService* service = nullptr;
  std::vector<std::string> started;  // chapter names of OnStartMission
  int newLives = 0;
  Engine::Subscriptions subscriptions;
  // A second container for the reaction alone, since the service it needs exists only after the
  // scene has been built.
  Engine::DiContainer reactionContext{"Reactions"};
  CountNewLives* reaction = nullptr;

  GameProgressServiceTest() {
    container.Bind<Views::ISceneTransitionView>().FromInstance(std::shared_ptr<Views::ISceneTransitionView>(transition));
    container.Bind<ILocalizationService>().FromInstance(std::shared_ptr<ILocalizationService>(localization));
    container.Bind<Audio::IAudioProvider>().FromInstance(std::shared_ptr<Audio::IAudioProvider>(audio));
    container.Bind<Analytics::IAnalyticsService>().FromInstance(std::shared_ptr<Analytics::IAnalyticsService>(analytics));
    // Only the second mission has texts, because its title is the one a test compares: "The
    // Cellar" and "Find the key" become "Title The Cellar|Find the key".
    localization->texts = {{"chapter_2", "The Cellar"}, {"message_2", "Find the key"}};
    // The several-missions form takes the day as total lives minus lives left, so these settings
    // start a test at 3 - 3 = day 0.
    settings->SetGameLifes(3);
    settings->SetCurrentGameLifes(3);
    settings->SetDifficultyMode(Data::DifficultyMode::Easy);
  }

  // Call it once in a test, after the scene is built and before the first Step, so that the
  // listeners are in place for a mission announced while stepping.
  template <class T>
  T& Use(T& progress) {
    service = &progress;
    // A null mission is recorded as "none", so an announcement without a mission would show up in
    // the list instead of crashing the test.
    subscriptions += service->OnStartMission.Add(
        [this](IGameProgressItem* mission) { started.push_back(mission ? mission->ChapterName() : "none"); });
    subscriptions += service->OnNewLifeStarts.Add([this] { ++newLives; });
    // The reaction sees the service as a scene's components do: through its own container.
    reactionContext.Bind<IGameProgressService>().FromInstance(static_cast<IGameProgressService&>(progress));
    reactionContext.Build();
    Engine::GameObject& object = Create("Reaction");
    reaction = &object.AddComponent<CountNewLives>();
    reactionContext.InjectGameObject(object);
    return progress;
  }

  // Missions at Initial, 2 and 3, each with one puzzle of an object and a lever; a reaction to new
  // lives; day objects for Easy and Hard.
  GameProgressServiceSeveralMissions& BuildSeveral() {
    // The mode with difficulty 3 stands before the one with difficulty 1, so taking the first
    // entry would fail: an Easy game must switch on Day0 on day 0, and only the entry for 1 holds
    // Day0. Medium has no entry at all, and the days of 3 are empty but for the last. The second
    // mission also lists an empty event name, which has to be skipped.
    Build(R"({"objects": [
      {"name": "Obj1"}, {"name": "Lever1", "components": [{"type": "InteractableBody"}]},
      {"name": "Obj2"}, {"name": "Lever2", "components": [{"type": "InteractableBody"}]},
      {"name": "Obj3"}, {"name": "Lever3", "components": [{"type": "InteractableBody"}]},
      {"name": "Day0", "active": false}, {"name": "Day1", "active": false}, {"name": "Day2", "active": false},
      {"name": "Progress", "components": [{"type": "GameProgressServiceSeveralMissions",
        "startMissionSoundName": "MissionStart",
        "progressItems": [
          {"chapterName": "chapter_1", "startLocation": 1, "startMessage": "message_1",
           "achieventEventNamesOnStart": ["Mission1Started"],
           "puzzles": [{"puzleName": "p1", "gameObjectsToSetActive": [{"path": "Obj1"}],
                        "interactables": [{"path": "Lever1"}]}]},
          {"chapterName": "chapter_2", "startLocation": 2, "startMessage": "message_2",
           "achieventEventNamesOnStart": ["", "Mission2Started", "Mission2Ready"],
           "puzzles": [{"puzleName": "p2", "gameObjectsToSetActive": [{"path": "Obj2"}],
                        "interactables": [{"path": "Lever2"}]}]},
          {"chapterName": "chapter_3", "startLocation": 3, "startMessage": "message_3",
           "puzzles": [{"puzleName": "p3", "gameObjectsToSetActive": [{"path": "Obj3"}],
                        "interactables": [{"path": "Lever3"}]}]}],
        "customGameModesProperties": [
          {"difficulty": 3, "days": [{"activeGameObjects": []}, {"activeGameObjects": []},
                                     {"activeGameObjects": [{"path": "Day2"}]}]},
          {"difficulty": 1, "days": [{"activeGameObjects": [{"path": "Day0"}]},
                                     {"activeGameObjects": [{"path": "Day1"}]},
                                     {"activeGameObjects": [{"path": "Day2"}]}]}]}]}
    ]})");
    return Use(At<GameProgressServiceSeveralMissions>("Progress"));
  }

  bool Active(const char* name) { return Find(name).ActiveSelf(); }
  // Reads the flag of the interactable, not that of the component.
  bool Enabled(const char* name) { return At<Testing::InteractableBody>(name).Enabled(); }
  bool Achieved(const char* name) { return events->GetCheckableEvent(name)->Achieved(); }
  // One word per mission: on or off for its object, then + or - for its lever. "on+ off- off- "
  // means that the first mission alone is switched on; the trailing space belongs to the text.
  std::string Switches() {
    std::string text;
    for (const char* n : {"1", "2", "3"})
      text += std::string(Active((std::string("Obj") + n).c_str()) ? "on" : "off") +
              (Enabled((std::string("Lever") + n).c_str()) ? "+" : "-") + " ";
    return text;
  }
};

TEST_F(GameProgressServiceTest, one_mission_is_announced_once_every_day_is_a_new_life_and_locations_change_nothing) {
  Build(R"({"objects": [
    {"name": "Progress", "components": [{"type": "GameProgressServiceOneMission",
      "gameProgressItem": {"chapterName": "chapter_1", "startLocation": 1,
                           "puzzles": [{"puzleName": "p1"}]}}]}]})");
  auto& progress = Use(At<GameProgressServiceOneMission>("Progress"));
  Step();
  progress.InitializeGame(Engine::CancellationToken());
  // One entry after both the step and InitializeGame, so the two together announce the mission
  // once.
  EXPECT_EQ(started, (std::vector<std::string>{"chapter_1"}));
  EXPECT_TRUE(progress.CurrentGame()->Puzzles().empty()) << "the one mission is never initialised";

  progress.OnStartNewDay();
  progress.OnStartNewDay();
  EXPECT_EQ(newLives, 2);
  // The reaction was injected from its own container and still hears the same service as the
  // fixture's listener.
  EXPECT_EQ(reaction->lives, 2);

  // Location 2 differs from the mission's own start location 1, yet the task is already complete
  // and the mission stays as it was.
  Engine::Task<> entered = progress.OnStartLocation(static_cast<Location>(2), Engine::CancellationToken());
  EXPECT_TRUE(entered.IsCompleted());
  EXPECT_EQ(started.size(), 1u);
  EXPECT_EQ(progress.CurrentGame()->ChapterName(), "chapter_1");
}

TEST_F(GameProgressServiceTest, a_destroyed_reaction_no_longer_hears_new_lives) {
  Build(R"({"objects": [
    {"name": "Progress", "components": [{"type": "GameProgressServiceOneMission"}]}]})");
  auto& progress = Use(At<GameProgressServiceOneMission>("Progress"));
  // Lets the reaction live through a step before it is destroyed, so that its removal is tested on
  // a component that has run.
  Step();
  runtime.Destroy(Find("Reaction"));
  // Steps once more so that the destruction is carried out before the new day. The reaction
  // pointer must not be read from here on.
  Step();
  progress.OnStartNewDay();
  // The fixture's listener proves that the event was still raised.
  EXPECT_EQ(newLives, 1);
}

TEST_F(GameProgressServiceTest, initializing_enables_the_initial_mission_and_achieves_its_start_events_a_second_later) {
  auto& progress = BuildSeveral();
  Step();
  // The service has no mission until InitializeGame, however many steps have passed.
  EXPECT_EQ(progress.CurrentGame(), nullptr);
  progress.InitializeGame(Engine::CancellationToken());

  EXPECT_TRUE(log.Contains("Enable progress of game starting at location Initial"));
  ASSERT_NE(progress.CurrentGame(), nullptr);
  EXPECT_EQ(progress.CurrentGame()->ChapterName(), "chapter_1");
  EXPECT_EQ(progress.ProgressItems().size(), 3u);
  EXPECT_EQ(progress.CurrentGame()->Puzzles().size(), 1u);
  // Initializing also settles the missions that are not current: the objects and levers of 2 and 3
  // are off.
  EXPECT_EQ(Switches(), "on+ off- off- ");
  ASSERT_EQ(analytics->sent.size(), 1u);
  EXPECT_EQ(analytics->sent[0].eventName, "StartMission");
  EXPECT_EQ(analytics->sent[0].parameters,
            (Analytics::AnalyticsParameters{{"MissionName", Analytics::AnalyticsValue(std::string("chapter_1"))}}));
  EXPECT_TRUE(started.empty()) << "only a start location announces a mission";
  EXPECT_TRUE(audio->played.empty());

  // The two waits add up to 0.9 and then 1.1 seconds, one on each side of the one-second delay.
  StepSeconds(0.9);
  EXPECT_FALSE(Achieved("Mission1Started"));
  StepSeconds(0.2);
  EXPECT_TRUE(Achieved("Mission1Started"));
}

TEST_F(GameProgressServiceTest, a_start_location_switches_to_its_mission_and_announces_it) {
  auto& progress = BuildSeveral();
  Step();
  progress.InitializeGame(Engine::CancellationToken());
  // Lets the wait of the Initial mission run out first. Otherwise it would end during the next one
  // and achieve the second mission's events early.
  StepSeconds(1.1);

  Engine::Task<> entered = progress.OnStartLocation(static_cast<Location>(2), Engine::CancellationToken());
  // The task does not include the delay: it is complete at once, while the start events come a
  // second later.
  EXPECT_TRUE(entered.IsCompleted());
  EXPECT_EQ(progress.CurrentGame()->ChapterName(), "chapter_2");
  EXPECT_EQ(Switches(), "on+ on+ off- ") << "the Initial mission is never switched off";
  EXPECT_EQ(audio->played, (std::vector<std::string>{"MissionStart"}));
  EXPECT_EQ(transition->calls, (std::vector<std::string>{"Title The Cellar|Find the key"}));
  EXPECT_EQ(started, (std::vector<std::string>{"chapter_2"}));
  // One from InitializeGame and one from the switch, though only the switch has announced a
  // mission.
  EXPECT_EQ(analytics->Names(), (std::vector<std::string>{"StartMission", "StartMission"}));

  StepSeconds(0.9);
  EXPECT_FALSE(Achieved("Mission2Started"));
  StepSeconds(0.2);
  EXPECT_TRUE(Achieved("Mission2Started"));
  EXPECT_TRUE(Achieved("Mission2Ready"));
  EXPECT_FALSE(events->GetCheckableEvent("")->Achieved()) << "empty names are skipped";

  // Mission 3 switches mission 2 off again.
  progress.OnStartLocation(static_cast<Location>(3), Engine::CancellationToken()).Forget();
  // Only the Initial mission keeps its objects when another takes over, so 1 stays on while 2 goes
  // off.
  EXPECT_EQ(Switches(), "on+ off- on+ ");
}

TEST_F(GameProgressServiceTest, a_pause_stretches_the_wait_and_a_cancelled_one_achieves_nothing) {
  auto& progress = BuildSeveral();
  Step();
  // One source for both enablings. It is cancelled only after the first has finished, so it cuts
  // short the second alone.
  Engine::CancellationTokenSource life;
  progress.InitializeGame(life.Token());
  StepSeconds(0.5);
  Engine::Time::SetTimeScale(0.0f);
  // Steps real time with the clock stopped. The wait has then seen 0.5 + 0 + 0.4 = 0.9 game
  // seconds at the first check, though 1.4 real ones have passed, and 1.1 at the second.
  StepSeconds(0.5);
  Engine::Time::SetTimeScale(1.0f);
  StepSeconds(0.4);
  EXPECT_FALSE(Achieved("Mission1Started"));
  StepSeconds(0.2);
  EXPECT_TRUE(Achieved("Mission1Started"));

  progress.OnStartLocation(static_cast<Location>(2), life.Token()).Forget();
  StepSeconds(0.5);
  life.Cancel();
  // Brings the time since the switch to 1.5 seconds, well past the delay, so the missing event is
  // due to the cancelling.
  StepSeconds(1.0);
  EXPECT_FALSE(Achieved("Mission2Started"));
  EXPECT_EQ(Switches(), "on+ on+ off- ") << "what came before the wait stays done";
  // A cancelled wait ends quietly and leaves no error in the log.
  EXPECT_FALSE(log.Contains("OperationCanceled"));
}

TEST_F(GameProgressServiceTest, two_enablings_in_one_second_both_achieve_the_events_of_the_mission_current_at_their_end) {
  auto& progress = BuildSeveral();
  Step();
  progress.InitializeGame(Engine::CancellationToken());
  StepSeconds(0.5);
  progress.OnStartLocation(static_cast<Location>(2), Engine::CancellationToken()).Forget();
  // The time is now 1.1 seconds. The Initial wait, begun at 0, ended at 1.0 and found mission 2
  // current, so it achieved that mission's events after only half a second. The wait begun at 0.5
  // ends at 1.5.
  StepSeconds(0.6);
  EXPECT_FALSE(Achieved("Mission1Started")) << "the Initial enabling ends after the switch";
  EXPECT_TRUE(Achieved("Mission2Started"));
}

TEST_F(GameProgressServiceTest, a_location_without_a_mission_empties_the_current_mission_and_switches_nothing) {
  auto& progress = BuildSeveral();
  Step();
  progress.InitializeGame(Engine::CancellationToken());
  // No mission starts at 7, and the log shows the bare number where location 1 shows a name.
  progress.OnStartLocation(static_cast<Location>(7), Engine::CancellationToken()).Forget();
  EXPECT_EQ(progress.CurrentGame(), nullptr);
  EXPECT_TRUE(log.Contains("Enable progress of game starting at location 7"));
  // The search comes up empty before anything is switched, so the objects of the Initial mission
  // stay on although it is no longer current.
  EXPECT_EQ(Switches(), "on+ off- off- ");
  EXPECT_TRUE(started.empty());
  EXPECT_TRUE(transition->calls.empty());
  // Both waits are over by now. They look up the current mission when they end and find none, so
  // even the Initial mission's event stays unachieved.
  StepSeconds(1.1);
  EXPECT_FALSE(Achieved("Mission1Started"));
}

TEST_F(GameProgressServiceTest, each_life_of_an_easy_game_switches_on_its_day_and_none_is_a_new_life) {
  auto& progress = BuildSeveral();
  Step();
  progress.InitializeGame(Engine::CancellationToken());
  progress.OnStartNewDay();
  EXPECT_TRUE(log.Contains("Current day is 0"));
  EXPECT_TRUE(log.Contains("Active object Day0"));
  EXPECT_TRUE(Active("Day0"));
  EXPECT_FALSE(Active("Day1"));

  // Two lives left give 3 - 2 = day 1, and one life gives day 2.
  settings->SetCurrentGameLifes(2);
  progress.OnStartNewDay();
  EXPECT_TRUE(Active("Day1"));
  EXPECT_TRUE(Active("Day0")) << "earlier days stay on";
  settings->SetCurrentGameLifes(1);
  progress.OnStartNewDay();
  EXPECT_TRUE(Active("Day2"));

  // The several-missions form answers a new day with day objects and raises no OnNewLifeStarts,
  // where the one-mission form raises it for each day.
  EXPECT_EQ(newLives, 0);
  EXPECT_EQ(reaction->lives, 0);
}

TEST_F(GameProgressServiceTest, a_hard_game_uses_the_last_day_and_a_missing_day_or_mode_only_warns) {
  // Set before the scene is built. No InitializeGame follows, so the day objects work without a
  // current mission.
  settings->SetDifficultyMode(Data::DifficultyMode::Hard);
  settings->SetCurrentGameLifes(1);
  auto& progress = BuildSeveral();
  Step();
  progress.OnStartNewDay();
  // One life left of three gives 3 - 1 = 2, the one day of the Hard entry that has an object.
  EXPECT_TRUE(log.Contains("Current day is 2"));
  EXPECT_TRUE(Active("Day2"));
  EXPECT_FALSE(Active("Day0"));

  // More lives left than the total gives 3 - 4 = -1, which must be caught before it is used as an
  // index.
  settings->SetCurrentGameLifes(4);  // day -1
  progress.OnStartNewDay();
  settings->SetDifficultyMode(Data::DifficultyMode::Medium);
  progress.OnStartNewDay();
  // One warning from each of the last two calls, for the day out of range and for the mode without
  // an entry.
  EXPECT_EQ(log.Count("no day objects are switched on"), 2u);
}

}  // namespace
}  // namespace Orvalis::Game
