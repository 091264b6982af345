// The ambient loop: silences and piece lengths (seeded and at their bounds), the chase music and
// its end, the stop on the player's death and at the end of the game, and pauses.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/ServiceDoubles.h"
#include "flow/AudioDoubles.h"
#include "flow/FlowDoubles.h"
#include "flow/FlowSceneTest.h"
#include "flow/audio/AmbientMusicBehaviour.h"
#include "game/EnemiesStarter.h"
#include "platform/core/math/Random.h"
#include "platform/core/Time.h"

namespace Orvalis::Game::Audio {
namespace {

using Calls = std::vector<std::string>;

class AmbientMusicTest : public Testing::FlowSceneTest {
 public:
  std::shared_ptr<Testing::FakeGameRestarter> restarter = std::make_shared<Testing::FakeGameRestarter>();
  std::shared_ptr<Testing::FakeChaseDetector> chase = std::make_shared<Testing::FakeChaseDetector>();
  std::shared_ptr<Testing::FakeMusicController> music = std::make_shared<Testing::FakeMusicController>();
  std::shared_ptr<Testing::FakeGameProgressService> progress = std::make_shared<Testing::FakeGameProgressService>();
  std::shared_ptr<Testing::FakePlayer> player = std::make_shared<Testing::FakePlayer>();

  // All bindings have to exist before Make builds the scene, where the components are injected.
  AmbientMusicTest() {
    container.Bind<IGameRestarter>().FromInstance(std::shared_ptr<IGameRestarter>(restarter));
    container.Bind<Player::IPlayerChaseDetector>().FromInstance(std::shared_ptr<Player::IPlayerChaseDetector>(chase));
    container.Bind<IMusicController>().FromInstance(std::shared_ptr<IMusicController>(music));
    container.Bind<IGameProgressService>().FromInstance(std::shared_ptr<IGameProgressService>(progress));
    container.Bind<Player::IPlayer>().FromInstance(std::shared_ptr<Player::IPlayer>(player));
  }

  // The ambient component with these authored fields, beside the enemies starter.
  AmbientMusicBehaviour& Make(const std::string& fields) {
    // The fields are pasted in right after the names array, so they must be empty or start with a
    // comma.
    Build(R"({"objects": [{"name": "Enemies", "components": [{"type": "EnemiesStarter"}]},
      {"name": "Ambient", "components": [{"type": "AmbientMusicBehaviour", "chaseMusicName": "Chase",
        "ambientMusicNames": ["Wind", "Drips", "Hum"])" +
          fields + "}]}]}");
    Step();
    return At<AmbientMusicBehaviour>("Ambient");
  }
  // Silences of exactly 5 s and pieces of exactly 3 s: each upper bound is excluded.
  AmbientMusicBehaviour& MakeShort() {
    return Make(R"(, "musicRateMin": 5, "musicRateMax": 6, "minMusicDuration": 3, "maxMusicDuration": 4)");
  }
  // Looked up in the scene, as the tests raise the player's death through the real component.
  EnemiesStarter& Starter() { return At<EnemiesStarter>("Enemies"); }
  // Steps to that many seconds of game time after the life began.
  void StepTo(double seconds) {
    // Steps only the difference from the last StepTo. The target must not lie before it, and
    // StepSeconds in between would not be counted.
    StepSeconds(seconds - elapsed);
    elapsed = seconds;
  }
  // Starts at zero when the life begins, not when the scene is built, so a test calls StepTo only
  // after raising OnStartNewDay.
  double elapsed = 0.0;
  bool IsAmbient(const std::string& call) {
    // Accepts any of the three pieces, for tests that do not seed the random choice.
    return call == "Change Wind" || call == "Change Drips" || call == "Change Hum";
  }
};

TEST_F(AmbientMusicTest, a_life_begins_with_a_seeded_silence_then_a_piece_that_fades_out_and_the_cycle_repeats) {
  const std::vector<std::string> names{"Wind", "Drips", "Hum"};
  // A rehearsal of the draws: the same seed and the same calls foretell what the loop will choose.
  Engine::Random::InitState(1234);
  std::vector<int> silences, indices, pieces;
  for (int i = 0; i < 2; ++i) {
    // The order of silence, piece and length has to match the loop's own draws, and the ranges its
    // default fields, because Make gets no fields here. One extra draw in the loop would shift
    // every later value.
    silences.push_back(Engine::Random::Range(40, 80));
    indices.push_back(Engine::Random::Range(0, 3));
    pieces.push_back(Engine::Random::Range(20, 30));
  }
  Make("");
  // Seeded again after the scene is built, so that nothing drawn meanwhile can move the sequence.
  Engine::Random::InitState(1234);
  progress->OnStartNewDay();
  EXPECT_TRUE(log.Contains("AmbientMusic - On Start Game"));

  double cycleStart = 0.0;
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const std::string piece = "Change " + names[static_cast<size_t>(indices[i])];
    // Each change is bracketed by a quarter second on both sides, which leaves room for frame
    // rounding without hiding a wrong second.
    StepTo(cycleStart + silences[i] - 0.25);
    EXPECT_TRUE(music->calls.empty());
    StepTo(cycleStart + silences[i] + 0.25);
    EXPECT_EQ(music->calls, (Calls{piece}));
    StepTo(cycleStart + silences[i] + pieces[i] - 0.25);
    EXPECT_EQ(music->calls.size(), 1u);
    StepTo(cycleStart + silences[i] + pieces[i] + 0.25);
    EXPECT_EQ(music->calls, (Calls{piece, "Fade 0 2"}));
    music->calls.clear();
    // The fade adds nothing to the cycle: the next silence is counted from the moment the fade is
    // asked for.
    cycleStart += silences[i] + pieces[i];
  }
}

TEST_F(AmbientMusicTest, silences_and_pieces_never_reach_their_upper_bounds) {
  MakeShort();
  progress->OnStartNewDay();
  for (int cycle = 0; cycle < 3; ++cycle) {
    SCOPED_TRACE(cycle);
    // A cycle is 5 s of silence and 3 s of music, so they start at 0, 8 and 16 s. A silence of 6 s
    // or a piece of 4 s would miss the checks at 5.25 and 8.25.
    const double start = cycle * 8.0;
    StepTo(start + 4.75);
    EXPECT_TRUE(music->calls.empty());
    StepTo(start + 5.25);
    ASSERT_EQ(music->calls.size(), 1u);
    EXPECT_TRUE(IsAmbient(music->calls[0]));
    StepTo(start + 7.75);
    EXPECT_EQ(music->calls.size(), 1u);
    StepTo(start + 8.25);
    EXPECT_EQ(music->calls.back(), "Fade 0 2");
    music->calls.clear();
  }
}

TEST_F(AmbientMusicTest, a_chase_in_the_silence_switches_to_the_chase_music_and_its_end_starts_a_new_silence) {
  MakeShort();
  progress->OnStartNewDay();
  // Inside the 5 s silence, so the loop is asleep when the chase begins.
  StepSeconds(2.0);
  chase->Begin();
  EXPECT_TRUE(music->calls.empty()) << "the loop switches when it wakes, on the next frame";
  Step(2);
  EXPECT_EQ(music->calls, (Calls{"Change Chase"}));
  // Longer than a full cycle of 8 s, so a loop still running would have changed the music by now.
  StepSeconds(10.0);
  EXPECT_EQ(music->calls, (Calls{"Change Chase"})) << "the loop has ended";

  // The fade is asked for inside this call, and a new silence of 5 s starts with it: nothing after
  // 4.9 s, a piece by 5.1 s.
  chase->End();
  EXPECT_EQ(music->calls, (Calls{"Change Chase", "Fade 0 2"}));
  StepSeconds(4.9);
  EXPECT_EQ(music->calls.size(), 2u);
  StepSeconds(0.2);
  ASSERT_EQ(music->calls.size(), 3u);
  EXPECT_TRUE(IsAmbient(music->calls[2]));
}

TEST_F(AmbientMusicTest, a_chase_during_a_piece_switches_at_once_and_a_second_start_changes_nothing) {
  MakeShort();
  progress->OnStartNewDay();
  // The piece plays from 5 to 8 s, so this is in its middle.
  StepSeconds(6.0);
  ASSERT_EQ(music->calls.size(), 1u);
  chase->Begin();
  Step(2);
  chase->Begin();  // the loop has ended: the chase music is asked again, and only fades in
  // The first entry is compared with itself because the piece is random; only the two chase calls
  // are really checked.
  EXPECT_EQ(music->calls, (Calls{music->calls[0], "Change Chase", "Change Chase"}));
}

TEST_F(AmbientMusicTest, without_new_lives_the_loop_never_starts_but_chases_still_switch_the_music) {
  MakeShort();
  chase->Begin();
  // No loop has to wake first, so the change is made inside Begin itself.
  EXPECT_EQ(music->calls, (Calls{"Change Chase"}));
  chase->End();
  EXPECT_EQ(music->calls, (Calls{"Change Chase", "Fade 0 2"}));
  StepSeconds(20.0);
  EXPECT_EQ(music->calls.size(), 2u);
}

TEST_F(AmbientMusicTest, the_players_death_during_a_piece_ends_the_loop_and_leaves_the_piece_playing) {
  MakeShort();
  progress->OnStartNewDay();
  StepSeconds(6.0);
  ASSERT_EQ(music->calls.size(), 1u);
  // The loop stops 6 s into the life; left running, it would have faded the piece at 8 s.
  Starter().OnPlayerIsDead.Raise();
  EXPECT_TRUE(log.Contains("AmbientMusic - On Stop Game"));
  StepSeconds(20.0);
  EXPECT_EQ(music->calls.size(), 1u) << "no fade, no further piece";

  // Between lives a chase's end only fades; the next life starts a new loop.
  chase->End();
  StepSeconds(10.0);
  // The one new call is the fade. No silence was started, or a piece would have followed after 5
  // s.
  EXPECT_EQ(music->calls.size(), 2u);
  progress->OnStartNewDay();
  StepSeconds(5.1);
  EXPECT_EQ(music->calls.size(), 3u);
}

TEST_F(AmbientMusicTest, the_end_of_the_game_stops_the_loop_and_every_listener) {
  MakeShort();
  progress->OnStartNewDay();
  // Stopped within the silence, so not one music call has been made and the list must stay empty
  // to the end.
  StepSeconds(2.0);
  restarter->EndGame();
  StepSeconds(10.0);
  // Every event the component listened to is raised once more, and none may have an effect.
  chase->Begin();
  chase->End();
  Starter().OnPlayerIsDead.Raise();
  progress->OnStartNewDay();
  StepSeconds(10.0);
  EXPECT_TRUE(music->calls.empty());
  // The death raised after the end writes no second line, so its listener is gone too.
  EXPECT_EQ(log.Count("AmbientMusic - On Stop Game"), 1u);
}

TEST_F(AmbientMusicTest, a_pause_stretches_the_silence_by_its_length) {
  MakeShort();
  progress->OnStartNewDay();
  StepSeconds(2.0);
  Engine::Time::SetTimeScale(0.0f);
  StepSeconds(3.0);
  Engine::Time::SetTimeScale(1.0f);
  // 2 s before the pause and 2.9 s after it make 4.9 s of game time. The paused 3 s do not count,
  // and the next 0.2 s pass the 5 s mark.
  StepSeconds(2.9);
  EXPECT_TRUE(music->calls.empty());
  StepSeconds(0.2);
  EXPECT_EQ(music->calls.size(), 1u);
}

TEST_F(AmbientMusicTest, a_destroyed_component_plays_nothing_more) {
  MakeShort();
  progress->OnStartNewDay();
  runtime.Destroy(Find("Ambient"));
  // Twice the silence, so a loop that survived its component would have started a piece.
  StepSeconds(10.0);
  chase->Begin();
  EXPECT_TRUE(music->calls.empty());
}

}  // namespace
}  // namespace Orvalis::Game::Audio
