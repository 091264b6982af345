// Teleport zones: the controller moves the player from a zone to the one it names behind the
// transition view, with the exit and enter animations and the mission wait on game time.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ai/zones/ZoneDetector.h"
#include "ai/zones/ZoneTrigger.h"
#include "core/ServiceDoubles.h"
#include "core/utils/MainCancellationTokenProvider.h"
#include "core/utils/TimeAdapter.h"
#include "flow/FlowDoubles.h"
#include "flow/progress/IGameProgressItem.h"
#include "flow/progress/IGameProgressService.h"
#include "platform/reflection/Reflection.h"
#include "player/animations/IPlayAnimation.h"
#include "support/SceneTest.h"
#include "world/zones/TeleportZonesController.h"

namespace Orvalis::Testing {

// A scripted animation that takes 0.5 s of game time and writes "Play <object>" when it starts
// and "End <object>" when it ends, giving movement and look back.
class TimedAnimation final : public Engine::Component, public Game::Player::IPlayAnimation {
 public:
  // None of the three pointers below can come from the scene's JSON, so Load() sets them by hand
  // on each animation.
  static void Reflect(Engine::TypeBuilder<TimedAnimation>&) {}
  // The pointers are not owned and are null until Load() fills them. Play() uses them unchecked,
  // so they must be set before the first zone entry.
  std::vector<std::string>* calls = nullptr;
  Game::Player::IPlayer* player = nullptr;
  Utils::ITimeAdapter* time = nullptr;
  Engine::Task<> EndAnimation(Engine::CancellationToken) override { return {}; }
  Engine::Task<> PreparePlayerForAnimation(Engine::CancellationToken) override { return {}; }
  // The wait runs on the game clock, so it moves on only as the test steps. If the wait ends in an
  // exception, neither the "End" entry nor the return of control is reached.
  Engine::Task<> Play(Engine::CancellationToken token) override {
    calls->push_back("Play " + Name());
    Engine::Task<> wait = time->Delay(500, token);
    co_await wait;
    calls->push_back("End " + Name());
    player->SetCanMove(true);
    player->SetCanLook(true);
  }
  Engine::Transform* Transform() const override { return &transform(); }
  glm::vec3 AnimationEndPosition() const override { return transform().Position(); }
  glm::vec3 AnimationEndRotation() const override { return transform().EulerAngles(); }
};
BRASK_REGISTER_COMPONENT(TimedAnimation);

namespace {

// Only `start` is meant to vary between tests; the name and both lists stay empty.
class StartingGame final : public Game::IGameProgressItem {
 public:
  Game::IA::Location start = Game::IA::Location::Initial;
  const std::string& ChapterName() const override { return name; }
  Game::IA::Location StartLocation() const override { return start; }
  const std::string& StartMessage() const override { return name; }
  const std::vector<Game::IGamePuzzleItem*>& Puzzles() const override { return puzzles; }
  void Init() override {}
  const std::vector<std::string>& AchieventEventNamesOnStart() const override { return names; }

 private:
  std::string name;
  std::vector<Game::IGamePuzzleItem*> puzzles;
  std::vector<std::string> names;
};

class MissionProgress final : public Game::IGameProgressService {
 public:
  StartingGame game;
  std::vector<Game::IA::Location> started;
  // The interface asks for a mutable pointer from a const method. The cast is valid because `game`
  // itself is not a const object.
  Game::IGameProgressItem* CurrentGame() const override { return const_cast<StartingGame*>(&game); }
  void InitializeGame(Engine::CancellationToken) override {}
  // The task returned is already finished, so the mission wait seen in the tests comes from the
  // controller and not from this double.
  Engine::Task<> OnStartLocation(Game::IA::Location location, Engine::CancellationToken) override {
    started.push_back(location);
    return {};
  }
  void OnStartNewDay() override {}
};

struct TeleportZonesTest : Engine::Testing::SceneTest {
  Utils::TimeAdapter& clock = Add<Utils::TimeAdapter>();
  FakeSceneTransitionView view;
  FakePlayer player;
  MissionProgress progress;
  Utils::MainCancellationTokenProvider tokens;
  std::vector<std::string> calls;
  Game::Environment::TeleportZonesController* controller = nullptr;
  Game::IA::ZoneDetector* detector = nullptr;
  Engine::Scene* level = nullptr;

  TeleportZonesTest() {
    services.Bind<Utils::ITimeAdapter>().FromInstance(clock);
    services.Bind<Utils::ICancellationTokenProvider>().FromInstance(tokens);
  }
  // Zone "Hall" (Initial, with a mission unless told) leads to "Attic" (location 5); "Cellar"
  // (no mission) leads to "Attic" too and "Nowhere" to a name no zone has.
  void Load(const std::string& hallExtras = R"(, "hasMission": true)", bool atticAnimation = true) {
    // The text begins with a comma because it is put directly behind the last field of the Attic's
    // zone; an empty string leaves that JSON valid. `hallExtras` follows the same rule.
    const std::string atticEnter = atticAnimation ? R"(, "enterPlayAnimation": {"ref": "atticEnter"})" : "";
    // The order of the root objects matters, as the code below picks them by index: 0 and 1 are
    // the animations, 6 is the controller and 7 is the detector. A new object has to go at the
    // end, or the indices have to change with it.
    level = &LoadSceneJson(R"({"objects": [
      {"name": "HallExit", "id": "hallExit", "components": [{"type": "TimedAnimation"}]},
      {"name": "AtticEnter", "id": "atticEnter", "position": [0, 5, 0], "components": [{"type": "TimedAnimation"}]},
      {"name": "Hall", "components": [{"type": "BoxCollider", "isTrigger": true}, {"type": "ZoneTrigger", "location": "Initial"},
        {"type": "TeleportZone", "location": "Initial", "zoneName": "Hall", "zoneToTeleportName": "Attic", "fadeOutDuration": 0.5,
         "exitPlayAnimation": {"ref": "hallExit"})" + hallExtras + R"(}]},
      {"name": "Attic", "components": [{"type": "BoxCollider", "isTrigger": true}, {"type": "ZoneTrigger"},
        {"type": "TeleportZone", "location": 5, "zoneName": "Attic", "zoneToTeleportName": "Hall", "fadeInDuration": 1)" + atticEnter + R"(}]},
      {"name": "Cellar", "components": [{"type": "BoxCollider", "isTrigger": true}, {"type": "ZoneTrigger"},
        {"type": "TeleportZone", "zoneName": "Cellar", "zoneToTeleportName": "Attic"}]},
      {"name": "Nowhere", "components": [{"type": "BoxCollider", "isTrigger": true}, {"type": "ZoneTrigger"},
        {"type": "TeleportZone", "zoneName": "Nowhere", "zoneToTeleportName": "Void", "hasMission": true}]},
      {"name": "Teleports", "components": [{"type": "TeleportZonesController"}]},
      {"name": "Detector", "components": [{"type": "ZoneDetector"}]}]})");
    const auto roots = level->GetRootGameObjects();
    for (std::size_t i = 0; i < 2; ++i) {
      auto* animation = roots[i]->GetComponent<TimedAnimation>();
      animation->calls = &calls;
      animation->player = &player;
      animation->time = &clock;
    }
    controller = roots[6]->GetComponent<Game::Environment::TeleportZonesController>();
    detector = roots[7]->GetComponent<Game::IA::ZoneDetector>();
    // Anything the view was told during loading is dropped, so tests can compare its calls from
    // the first zone entry on.
    view.calls.clear();
    Step();
    // Init() hands over the view, the player and the progress before OnStartGame() subscribes to
    // the detector, so no zone entry can reach a controller that lacks them.
    controller->Init(&view, &player, &progress);
    controller->OnStartGame(detector);
  }
  // The result is null when no root has this name, and Enter() would pass that null on to the
  // listeners.
  Game::IA::ILocationTrigger* Zone(const std::string& name) {
    for (Engine::GameObject* root : level->GetRootGameObjects())
      if (root->Name() == name) return root->GetComponent<Game::IA::ZoneTrigger>();
    return nullptr;
  }
  // The detector's event is raised directly, so no body has to move into a collider. The token
  // given here goes along with the entry, which is how a test cancels a running teleport.
  void Enter(const std::string& zone, Engine::CancellationToken token = {}) { detector->OnEnterZone.Raise(Zone(zone), token); }
  // Everything written so far, the view's fades and the animations in the order they came.
  std::vector<std::string> Journal() {
    std::vector<std::string> all = view.calls;
    all.insert(all.end(), calls.begin(), calls.end());
    return all;
  }
};

TEST_F(TeleportZonesTest, a_teleport_plays_the_exit_the_mission_wait_and_the_enter_behind_the_view_on_game_time) {
  Load();
  Enter("Hall");
  EXPECT_TRUE(controller->Teleporting());
  EXPECT_FALSE(player.canMove);
  EXPECT_FALSE(player.canLook);
  EXPECT_EQ(view.calls, (std::vector<std::string>{"Show"}));
  EXPECT_EQ(calls, (std::vector<std::string>{"Play HallExit"}));
  // The first teleport is still running, so this entry must add neither a log line nor a second
  // exit animation.
  Enter("Hall");
  EXPECT_EQ(log.Count("START teleport"), 1u) << "an entry while a teleport runs does nothing";
  // The exit animation (0.5 s) and the fade-out (0.5 s) fit into 1.1 s, after which the
  // destination's location, 5, has been started, not that of the zone being left.
  StepSeconds(1.1);
  EXPECT_EQ(progress.started, (std::vector<Game::IA::Location>{static_cast<Game::IA::Location>(5)}));
  // The clock is now at 5.9 s and only "Play HallExit" and "End HallExit" are written. With a wait
  // of 5 s, this means that the wait began later than 0.9 s, so exit and fade-out run one after
  // the other.
  StepSeconds(4.8);
  EXPECT_EQ(calls.size(), 2u) << "the 5 s mission wait is not over";
  // At 6.2 s the wait is over and the enter animation has begun.
  StepSeconds(0.3);
  EXPECT_EQ(calls.back(), "Play AtticEnter");
  // At 7.3 s the enter animation, 0.5 s long, has ended and the view has been hidden.
  StepSeconds(1.1);
  EXPECT_EQ(view.calls.back(), "Hide");
  EXPECT_FALSE(controller->Teleporting());
  EXPECT_EQ(controller->CurrentLocation(), static_cast<Game::IA::Location>(5));
  EXPECT_TRUE(player.canMove && player.canLook) << "given back by the enter animation";
  EXPECT_TRUE(log.Contains("END teleport from zone Initial to zone 5"));
}

TEST_F(TeleportZonesTest, a_game_at_the_initial_location_ignores_zones_without_a_mission_and_others_teleport_anyway) {
  Load();
  Enter("Cellar");
  EXPECT_FALSE(controller->Teleporting());
  // The start location is changed after OnStartGame(), and the next entry already follows it, so
  // the controller reads it at each entry and keeps no copy.
  progress.game.start = Game::IA::Location::SilentLocation;
  Enter("Cellar");
  EXPECT_TRUE(controller->Teleporting());
  EXPECT_TRUE(progress.started.empty());
}

TEST_F(TeleportZonesTest, a_destination_of_no_zone_is_an_error_and_changes_nothing) {
  Load();
  // "Nowhere" has a mission, so the rule for games at the initial location does not drop the entry
  // and the search for "Void" is really reached.
  Enter("Nowhere");
  EXPECT_TRUE(log.Contains("No hay una zona con ese nombre"));
  EXPECT_FALSE(controller->Teleporting());
  // The name is looked up before the view is shown; otherwise the screen would be covered with no
  // teleport to uncover it.
  EXPECT_TRUE(view.calls.empty());
}

TEST_F(TeleportZonesTest, a_cancelled_teleport_clears_teleporting_and_gives_the_player_back) {
  Load();
  Engine::CancellationTokenSource source;
  Enter("Hall", source.Token());
  // At 2 s the teleport is inside the mission wait, which starts by about 1.1 s and lasts 5 s, so
  // the cancellation hits it halfway and with the view still shown.
  StepSeconds(2.0);
  source.Cancel();
  Step(2);
  EXPECT_FALSE(controller->Teleporting());
  EXPECT_TRUE(player.canMove && player.canLook);
  // The view must be hidden on this path as well, or the player would get control back behind a
  // covered screen.
  EXPECT_EQ(view.calls.back(), "Hide");
  // This entry carries a fresh default token, since the cancelled one would stop the new teleport
  // too.
  Enter("Hall");
  EXPECT_TRUE(controller->Teleporting()) << "the next entry teleports again";
}

TEST_F(TeleportZonesTest, a_destination_without_an_enter_animation_still_gives_movement_and_look_back) {
  // The first argument repeats the default only because the second one has to be given. The Hall
  // keeps its exit animation.
  Load(R"(, "hasMission": true)", false);
  Enter("Hall");
  // A full run with both animations is over by 7.3 s, so 8 s is enough without the enter
  // animation. As nothing plays at the destination, the controller itself has to give control
  // back.
  StepSeconds(8.0);
  EXPECT_FALSE(controller->Teleporting());
  EXPECT_TRUE(player.canMove && player.canLook);
}

TEST_F(TeleportZonesTest, a_second_start_of_a_game_replaces_the_first_subscription) {
  Load();
  // Load() has already started the game once, so this count includes the controller's one
  // subscription and is the number that must stay the same.
  const std::size_t listeners = detector->OnEnterZone.ListenerCount();
  controller->OnStartGame(detector);
  controller->OnStartGame(detector);
  EXPECT_EQ(detector->OnEnterZone.ListenerCount(), listeners);
  Enter("Hall");
  // One entry gives one start line. A subscription left over from an earlier start would not show
  // here if the running teleport turned it away, which is why the listeners are counted as well.
  EXPECT_EQ(log.Count("START teleport"), 1u);
}

}  // namespace
}  // namespace Orvalis::Testing
