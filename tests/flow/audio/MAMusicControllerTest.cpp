// The music controller over the audio package: starting, switching (and not restarting) pieces,
// fading, stopping, the pause snapshots, and a scene without playlist controllers.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "flow/audio/MAMusicController.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioMixerSnapshot.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/PlaylistController.h"
#include "platform/core/Time.h"
#include "support/LevelSceneTest.h"

namespace Orvalis::Game::Audio {
namespace {

using Engine::AudioClip;

// Playlists "Menu", "Ambient1" (two songs) and "Chase", each named after its first song; a music
// mixer whose low-pass parameter the paused snapshot lowers to -20 dB.
struct MAMusicControllerTest : Engine::Testing::LevelSceneTest {
  // Lives in the fixture and gets its playlists in the constructor, so they exist before Make
  // builds the scene that plays them.
  Engine::AudioSystem audio{runtime};
  int plays = 0;
  int stops = 0;
  // Keeps the event handlers, which capture this fixture, tied to the fixture's own lifetime.
  Engine::Subscriptions subscriptions;

  MAMusicControllerTest() {
    audio.AddPlaylist({"Menu", 1.0f, true, {{AudioClip::Create("menu", 60.0f), "Menu", 1.0f}}});
    audio.AddPlaylist({"Ambient1", 1.0f, true,
                       {{AudioClip::Create("a1", 60.0f), "Ambient1", 1.0f},
                        {AudioClip::Create("a1b", 60.0f), "Ambient1b", 1.0f}}});
    audio.AddPlaylist({"Chase", 1.0f, true, {{AudioClip::Create("chase", 60.0f), "Chase", 1.0f}}});
    // The mixer and both snapshots are written as asset files first, because the controller in the
    // scene refers to them by path.
    Write("assets/Music.json", R"({"type": "AudioMixer", "parameters": [{"name": "MusicLowPass", "value": 0}]})");
    Write("assets/Paused.json", R"({"type": "AudioMixerSnapshot", "mixer": "assets/Music.json",
                                    "parameters": [{"name": "MusicLowPass", "value": -20}]})");
    Write("assets/UnPaused.json", R"({"type": "AudioMixerSnapshot", "mixer": "assets/Music.json",
                                      "parameters": [{"name": "MusicLowPass", "value": 0}]})");
  }

  // Builds the scene with the given number of playlist controllers, named Music0, Music1 and so
  // on, placed before the music controller. Call it once per test; zero gives a scene with the
  // music controller alone.
  MAMusicController& Make(int playlistControllers = 1) {
    Engine::Runtime::ConstructionScope scope(runtime);
    std::string objects;
    for (int i = 0; i < playlistControllers; ++i)
      objects += fmt::format(R"({{"name": "Music{}", "components": [{{"type": "PlaylistController"}}]}},)", i);
    // Doubled braces are literal ones for fmt. Each playlist object ends with a comma, so the list
    // fits in front of the controller, and an empty list still leaves valid JSON.
    Build(fmt::format(R"({{"objects": [{}
      {{"name": "Controller", "components": [{{"type": "MAMusicController",
        "pausedSnapshot": "assets/Paused.json", "unPausedSnapshot": "assets/UnPaused.json"}}]}}]}})",
                      objects));
    auto& controller = *At("Controller").GetComponent<MAMusicController>();
    // Subscribed before the first step, so that events raised while the scene starts would be
    // counted too.
    subscriptions += controller.OnPlayMusic.Add([this] { ++plays; });
    subscriptions += controller.OnStopMusic.Add([this] { ++stops; });
    Step();
    return controller;
  }
  Engine::PlaylistController& Music(int i = 0) {
    return *At(fmt::format("Music{}", i)).GetComponent<Engine::PlaylistController>();
  }
  float LowPass() {
    // A value no snapshot here sets, so a failed read can't pass for a real parameter.
    float value = 99.0f;
    EXPECT_TRUE(level.Assets().Load<Engine::AudioMixer>("assets/Music.json")->GetFloat("MusicLowPass", value));
    return value;
  }
};

TEST_F(MAMusicControllerTest, starts_and_stops_the_first_playlist_controller_and_says_so) {
  // Two playlist controllers show that only the first one is used and the second stays silent.
  MAMusicController& controller = Make(2);
  controller.StartPlaylist("Menu");
  EXPECT_TRUE(Music(0).IsPlaying());
  EXPECT_EQ(Music(0).CurrentSongName(), "Menu");
  EXPECT_FALSE(Music(1).IsPlaying());
  EXPECT_EQ(plays, 1);

  controller.StopMusic();
  EXPECT_FALSE(Music(0).IsPlaying());
  EXPECT_EQ(stops, 1);
}

TEST_F(MAMusicControllerTest, change_music_starts_the_named_playlist_from_its_first_song_and_fades_it_in_over_two_seconds) {
  MAMusicController& controller = Make();
  controller.StartPlaylist("Ambient1");
  StepSeconds(1.0);
  // A fade over 0 s takes effect within the call, without a step. It sets the volume to 0 so that
  // the fade-in of ChangeMusic can be measured from silence.
  controller.FadeCurrentMusic(0.0f, 0.0f);
  EXPECT_FLOAT_EQ(Music().PlaylistVolume(), 0.0f);

  controller.ChangeMusic("Chase");
  EXPECT_EQ(Music().PlaylistName(), "Chase");
  EXPECT_EQ(Music().CurrentSongName(), "Chase");
  EXPECT_EQ(Music().CurrentSongIndex(), 0);
  // Half of the two seconds brings the volume from 0 to 0.5; the further 1.05 s go just past the
  // end of the fade.
  StepSeconds(1.0);
  EXPECT_NEAR(Music().PlaylistVolume(), 0.5f, 0.02f);
  StepSeconds(1.05);
  EXPECT_FLOAT_EQ(Music().PlaylistVolume(), 1.0f);
  EXPECT_EQ(plays, 1) << "only StartPlaylist announces music";
}

TEST_F(MAMusicControllerTest, change_music_to_the_song_that_plays_or_to_an_unknown_name_only_fades_to_full_volume) {
  MAMusicController& controller = Make();
  controller.StartPlaylist("Chase");
  StepSeconds(3.0);
  controller.FadeCurrentMusic(0.25f, 0.0f);
  // About 3 s into a 60 s song. The whole test adds little more than 4 s, so the song can't loop,
  // and a smaller time could only mean a restart.
  const double songTime = Music().CurrentSongTime();

  for (const char* name : {"Chase", "NoSuchMusic"}) {
    SCOPED_TRACE(name);
    controller.ChangeMusic(name);
    EXPECT_EQ(Music().PlaylistName(), "Chase");
    EXPECT_EQ(Music().CurrentSongName(), "Chase");
    EXPECT_GE(Music().CurrentSongTime(), songTime) << "the piece was not restarted";
    EXPECT_FALSE(Music().IsCrossfading());
    StepSeconds(2.05);
    EXPECT_FLOAT_EQ(Music().PlaylistVolume(), 1.0f);
    // Lowers the volume again so that the next name also starts from 0.25 and its rise to 1 is
    // really tested.
    controller.FadeCurrentMusic(0.25f, 0.0f);
  }
}

TEST_F(MAMusicControllerTest, fades_over_unscaled_seconds_so_a_paused_game_still_fades) {
  MAMusicController& controller = Make();
  controller.StartPlaylist("Menu");
  Engine::Time::SetTimeScale(0.0f);
  controller.FadeCurrentMusic(0.3f, 0.5f);
  // Game time stands still at scale 0, so the volume can reach 0.3 only if the fade counts
  // unscaled seconds.
  StepSeconds(0.55);
  // The time scale is global and has to be put back, or later tests would run with stopped time.
  Engine::Time::SetTimeScale(1.0f);
  EXPECT_FLOAT_EQ(Music().PlaylistVolume(), 0.3f);
}

TEST_F(MAMusicControllerTest, filtering_moves_the_music_mixer_to_the_paused_snapshot_and_back) {
  MAMusicController& controller = Make();
  // The transition is so short that two steps complete it, which leaves the parameter exactly at
  // the paused value.
  controller.FilterCurrentMusic(0.01f);
  Step(2);
  EXPECT_FLOAT_EQ(LowPass(), -20.0f);
  controller.UnFilterCurrentMusic(1.0f);
  StepSeconds(0.5);
  // Halfway through the 1 s return the parameter lies midway between -20 and 0, at -10.
  EXPECT_NEAR(LowPass(), -10.0f, 0.5f);
  StepSeconds(0.55);
  EXPECT_FLOAT_EQ(LowPass(), 0.0f);
}

TEST_F(MAMusicControllerTest, without_a_playlist_controller_operations_warn_and_the_events_are_still_raised) {
  MAMusicController& controller = Make(0);
  controller.StartPlaylist("Menu");
  controller.ChangeMusic("Chase");
  controller.FadeCurrentMusic(1.0f, 1.0f);
  controller.StopMusic();
  EXPECT_EQ(plays, 1);
  EXPECT_EQ(stops, 1);
  // One warning for each of the four calls. Only StartPlaylist and StopMusic raise events, so each
  // counter stands at 1.
  EXPECT_EQ(log.Count("needs a playlist controller in the scenes"), 4u);
}

}  // namespace
}  // namespace Orvalis::Game::Audio
