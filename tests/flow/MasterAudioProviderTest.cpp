/*
 * Drives the audio provider through its public calls and checks the effect on the real audio
 * system, mixers and playlist, with only the advertisement service faked. The fixture's
 * constructor prepares sounds, asset files and the service container; each fixture test then calls
 * Make() to build and inject the scene. Make() picks one of two volume paths: decibels written to
 * mixer parameters, or linear levels on the audio system. Tests advance time by hand, so fades and
 * sound ends fall on known steps.
 */
#include <cmath>
#include <limits>
#include <memory>

#include <gtest/gtest.h>

#include "flow/AudioDoubles.h"
#include "flow/audio/MasterAudioItemResult.h"
#include "flow/audio/MasterAudioProvider.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioMixerSnapshot.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/PlaylistController.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "support/LevelSceneTest.h"

namespace {

using namespace Orvalis::Game::Audio;
using Engine::AudioClip;

// One row: a linear volume and 20 * log10 of it, held between -144 and 0 dB.
struct DecibelCase {
  float linear;
  float decibels;
};
class ProviderDecibelTest : public testing::TestWithParam<DecibelCase> {};

// The tolerance covers expected values rounded to four decimals, such as -6.0206.
TEST_P(ProviderDecibelTest, converts_a_linear_volume_and_clamps_silence_and_bad_values) {
  EXPECT_NEAR(MasterAudioProvider::ToDecibels(GetParam().linear), GetParam().decibels, 0.001f);
}

// Halving gives 20 * log10(0.5) = -6.0206. 1e-9 would be -180 dB and is raised to the -144 floor;
// 2.0 would be about +6 dB and is cut to 0. Zero, negative and NaN inputs must land on the floor,
// since their logarithm is not a usable number, while infinity lands on the ceiling.
INSTANTIATE_TEST_SUITE_P(Volumes, ProviderDecibelTest,
                         testing::Values(DecibelCase{1.0f, 0.0f}, DecibelCase{0.5f, -6.0206f},
                                         DecibelCase{0.1f, -20.0f}, DecibelCase{0.0f, -144.0f},
                                         DecibelCase{-0.5f, -144.0f},
                                         DecibelCase{std::numeric_limits<float>::quiet_NaN(), -144.0f},
                                         DecibelCase{1e-9f, -144.0f}, DecibelCase{2.0f, 0.0f},
                                         DecibelCase{std::numeric_limits<float>::infinity(), 0.0f}));

// "Step" (0.5 s) on bus "SFX", "Door" on bus "World"; two mixers with four snapshots on the effects
// mixer; the provider nested under a parent it leaves when it awakes.
struct MasterAudioProviderTest : Engine::Testing::LevelSceneTest {
  Engine::AudioSystem audio{runtime};
  // Shared with the container, so an event a test raises here is heard by the provider that was
  // injected with it.
  std::shared_ptr<Orvalis::Testing::FakeAdsService> ads = std::make_shared<Orvalis::Testing::FakeAdsService>();

  MasterAudioProviderTest() {
    audio.AddBus({"SFX", 1.0f});
    audio.AddBus({"World", 1.0f});
    audio.AddSoundGroup({"Step", "SFX", 1.0f, false, {{AudioClip::Create("step", 0.5f)}}});
    audio.AddSoundGroup({"Door", "World", 0.8f, false, {{AudioClip::Create("door", 1.0f)}}});
    audio.AddPlaylist({"Menu", 1.0f, true, {{AudioClip::Create("menu", 30.0f), "menu", 1.0f}}});
    // The 2D effects parameter sits in the music mixer, not in this one, so a single sound volume
    // has to reach two mixers.
    Write("assets/Sfx.json",
          R"({"type": "AudioMixer", "parameters": [{"name": "SFXVolume", "value": 0}, {"name": "Reverb", "value": 0}]})");
    Write("assets/Music.json", R"({"type": "AudioMixer", "parameters": [{"name": "MusicVolume", "value": 0},
          {"name": "SFX2DVolume", "value": 0}]})");
    // Normal sets Reverb to 0 and the other three set it to -20. A test can therefore tell Normal
    // from the rest, but not Hidden, Paused and NoPaused from one another.
    for (const char* name : {"Normal", "Hidden", "Paused", "NoPaused"})
      Write(std::string("assets/") + name + ".json",
            fmt::format(R"({{"type": "AudioMixerSnapshot", "mixer": "assets/Sfx.json",
                        "parameters": [{{"name": "Reverb", "value": {}}}]}})",
                        std::string(name) == "Normal" ? 0 : -20));
    services.Bind<Orvalis::Monetization::Ads::IAdsService>().FromInstance(
        std::shared_ptr<Orvalis::Monetization::Ads::IAdsService>(ads));
    // Must come before Make(), which injects from this container.
    services.Build();
  }

  MasterAudioProvider& Make(bool useMixer) {
    // Holds back awaking until the function returns, so the provider has its services by the time
    // it awakes.
    Engine::Runtime::ConstructionScope scope(runtime);
    // fmt prints the bool as true or false, which is valid JSON; the doubled braces are literal
    // ones.
    Build(fmt::format(R"({{"objects": [
      {{"name": "Music", "components": [{{"type": "PlaylistController", "startPlaylistName": "Menu"}}]}},
      {{"name": "Installer", "children": [{{"name": "Audio", "components": [{{"type": "MasterAudioProvider",
        "normalPostEffects": "assets/Normal.json", "hiddenPostEffects": "assets/Hidden.json",
        "noPausedPostEffects": "assets/NoPaused.json", "pausedPostEffects": "assets/Paused.json",
        "soundBuses": ["SFX", "World"], "useMixer": {}, "sfxMixer": "assets/Sfx.json", "musicMixer": "assets/Music.json",
        "mixerSFXVolumeName": "SFXVolume", "mixer2DSFXVolumeName": "SFX2DVolume",
        "mixerMusicVolumeName": "MusicVolume"}}]}}]}}]}})",
                      useMixer));
    for (Engine::GameObject* root : scene.GetRootGameObjects()) services.InjectGameObject(*root);
    // The nested path still works here because the return value is computed before the scope
    // closes. Once the provider awakes it leaves "Installer", and this path would no longer lead
    // to it.
    return *At("Installer/Audio").GetComponent<MasterAudioProvider>();
  }
  // Gives the same mixer object the provider uses, so its writes are visible here without
  // reloading.
  Engine::AudioMixer& Mixer(const char* path) { return *level.Assets().Load<Engine::AudioMixer>(path); }
  float Parameter(const char* path, const char* name) {
    // A value no test expects, so a parameter that was not read cannot pass for a real level.
    float value = 99.0f;
    EXPECT_TRUE(Mixer(path).GetFloat(name, value));
    return value;
  }
};

TEST_F(MasterAudioProviderTest, writes_sound_volume_in_decibels_to_both_effects_parameters) {
  MasterAudioProvider& provider = Make(true);
  provider.SetSoundVolume(0.0f);
  EXPECT_FLOAT_EQ(Parameter("assets/Sfx.json", "SFXVolume"), -144.0f);
  EXPECT_FLOAT_EQ(Parameter("assets/Music.json", "SFX2DVolume"), -144.0f);
  // Sound volume must leave the music level alone, although both parameters live in this mixer.
  EXPECT_FLOAT_EQ(Parameter("assets/Music.json", "MusicVolume"), 0.0f);
  provider.SetSoundVolume(1.0f);
  EXPECT_FLOAT_EQ(Parameter("assets/Sfx.json", "SFXVolume"), 0.0f);
  EXPECT_FLOAT_EQ(Parameter("assets/Music.json", "SFX2DVolume"), 0.0f);
  provider.SetMusicVolume(0.5f);
  EXPECT_NEAR(Parameter("assets/Music.json", "MusicVolume"), -6.0206f, 0.001f);
  provider.SetMusicVolume(-3.0f);
  EXPECT_FLOAT_EQ(Parameter("assets/Music.json", "MusicVolume"), -144.0f);
  // With mixers in use the master levels stay at 1; lowering them as well would apply the volume
  // twice.
  EXPECT_FLOAT_EQ(audio.MasterVolume(), 1.0f);
  EXPECT_FLOAT_EQ(audio.PlaylistMasterVolume(), 1.0f);
}

TEST_F(MasterAudioProviderTest, without_mixers_sets_the_package_master_levels_linearly) {
  MasterAudioProvider& provider = Make(false);
  provider.SetMusicVolume(0.5f);
  provider.SetSoundVolume(0.25f);
  EXPECT_FLOAT_EQ(audio.PlaylistMasterVolume(), 0.5f);
  EXPECT_FLOAT_EQ(audio.MasterVolume(), 0.25f);
  // The mixer keeps the 0 it was written with, which shows that this path bypasses it.
  EXPECT_FLOAT_EQ(Parameter("assets/Music.json", "MusicVolume"), 0.0f);
  // NaN becomes silence on the linear path too, so it never reaches the master level.
  provider.SetSoundVolume(std::nanf(""));
  EXPECT_FLOAT_EQ(audio.MasterVolume(), 0.0f);
}

TEST_F(MasterAudioProviderTest, every_play_form_answers_a_played_and_scheduled_result_over_the_playing_sound) {
  MasterAudioProvider& provider = Make(false);
  Engine::GameObject& door = Create("Door");
  door.transform().SetPosition({1, 2, 3});
  Engine::Transform* at = &door.transform();
  using Placement = Engine::SoundVariation::Placement;
  // The plays run in the order listed, which the index checks below rely on: 0 is the form with
  // its own volume and pitch, 7 the short position form.
  const std::pair<std::shared_ptr<IAudioResult>, Placement> plays[] = {
      {provider.PlaySound("Door", 0.5f, 2.0f, 0.0f), Placement::TwoD},
      {provider.PlaySound("Door"), Placement::TwoD},
      {provider.Play3DSoundAtTransform("Door", at, 1.0f, 1.0f, 0.0f), Placement::AtTransform},
      {provider.Play3DSoundAtTransform("Door", at), Placement::AtTransform},
      {provider.Play3DSoundFollowingTransform("Door", at, 1.0f, 1.0f, 0.0f), Placement::FollowingTransform},
      {provider.Play3DSoundFollowingTransform("Door", at), Placement::FollowingTransform},
      {provider.Play3DSoundAtPosition("Door", {4, 5, 6}, 1.0f, 1.0f, 0.0f), Placement::AtPosition},
      {provider.Play3DSoundAtPosition("Door", {4, 5, 6}), Placement::AtPosition},
  };
  for (const auto& [result, placement] : plays) {
    ASSERT_NE(result, nullptr);
    EXPECT_TRUE(result->IsPlayed());
    EXPECT_TRUE(result->IsScheduled());
    ASSERT_NE(result->actingVariation(), nullptr);
    EXPECT_TRUE(result->actingVariation()->IsPlaying());
    EXPECT_EQ(result->actingVariation()->GetPlacement(), placement);
    // The cast is to a reference, so a result of another type throws and fails the test.
    EXPECT_EQ(dynamic_cast<MasterAudioItemResult&>(*result).SoundName(), "Door");
  }
  // The group's own 0.8 is not part of this value; it reports the volume passed to the call.
  EXPECT_FLOAT_EQ(plays[0].first->actingVariation()->Volume(), 0.5f);
  EXPECT_FLOAT_EQ(plays[0].first->actingVariation()->Pitch(), 2.0f);
  EXPECT_EQ(plays[7].first->actingVariation()->Position(), glm::vec3(4, 5, 6));
  // No time has been stepped, so all eight are still sounding, and no play has cut off an earlier
  // one of the same group.
  EXPECT_EQ(audio.PlayingCount("Door"), 8u);
}

TEST_F(MasterAudioProviderTest, a_result_tells_whether_its_sound_still_plays) {
  MasterAudioProvider& provider = Make(false);
  Engine::GameObject& robot = Create("Robot");
  std::shared_ptr<IAudioResult> ending = provider.Play3DSoundFollowingTransform("Step", &robot.transform());
  std::shared_ptr<IAudioResult> stopped = provider.Play3DSoundFollowingTransform("Door", &robot.transform());
  ASSERT_NE(ending, nullptr);
  ASSERT_NE(stopped, nullptr);
  EXPECT_TRUE(ending->IsPlaying());
  // Stops by name: "Step" follows the same transform and must go on playing.
  provider.Stop3DSoundOfTransform("Door", &robot.transform());
  EXPECT_FALSE(stopped->IsPlaying());
  // 0.4 s falls short of the clip's end and 0.6 s in total passes it, leaving a margin of about
  // 0.1 s on both sides.
  StepSeconds(0.4);
  EXPECT_TRUE(ending->IsPlaying());
  StepSeconds(0.2);
  EXPECT_FALSE(ending->IsPlaying());  // "Step" lasts 0.5 s
}

TEST_F(MasterAudioProviderTest, an_empty_or_unknown_name_or_a_missing_transform_plays_nothing_and_answers_null) {
  MasterAudioProvider& provider = Make(false);
  Engine::Transform* at = &Create("Door").transform();
  EXPECT_EQ(provider.PlaySound(""), nullptr);
  EXPECT_EQ(provider.PlaySound("", 1.0f, 1.0f, 0.0f), nullptr);
  EXPECT_EQ(provider.Play3DSoundAtTransform("", at), nullptr);
  EXPECT_EQ(provider.Play3DSoundFollowingTransform("", at), nullptr);
  EXPECT_EQ(provider.Play3DSoundAtPosition("", {}), nullptr);
  EXPECT_EQ(provider.Play3DSoundAtTransform("Door", nullptr), nullptr);
  EXPECT_EQ(provider.Play3DSoundFollowingTransform("Door", nullptr, 1, 1, 0), nullptr);
  EXPECT_EQ(provider.PlaySound("Nope"), nullptr);
  // A null answer alone would not show that nothing started, so the count is checked as well.
  EXPECT_EQ(audio.PlayingCount(), 0u);
}

TEST_F(MasterAudioProviderTest, stopping_the_sounds_of_a_transform_answers_null_even_when_it_stopped_one) {
  MasterAudioProvider& provider = Make(false);
  Engine::Transform* at = &Create("Door").transform();
  auto door = provider.Play3DSoundFollowingTransform("Door", at);
  auto step = provider.Play3DSoundAtTransform("Step", at);
  // Null comes back although "Door" was stopped, so callers cannot read it as "nothing was
  // playing".
  EXPECT_EQ(provider.Stop3DSoundOfTransform("Door", at), nullptr);
  EXPECT_FALSE(door->actingVariation()->IsPlaying());
  EXPECT_TRUE(step->actingVariation()->IsPlaying());
  // Also reaches a sound placed at the transform, not just one that follows it.
  provider.StopAll3DSoundOfTransform(at);
  EXPECT_FALSE(step->actingVariation()->IsPlaying());
}

TEST_F(MasterAudioProviderTest, pauses_and_mutes_the_listed_buses_and_stops_groups_at_once_or_with_a_fade) {
  MasterAudioProvider& provider = Make(false);
  provider.PauseSound();
  EXPECT_TRUE(audio.GetBus("SFX")->IsPaused());
  EXPECT_TRUE(audio.GetBus("World")->IsPaused());
  provider.UnPauseSound();
  provider.MuteSound();
  EXPECT_FALSE(audio.GetBus("SFX")->IsPaused());
  EXPECT_TRUE(audio.GetBus("World")->IsMuted());
  provider.UnMuteSound();
  EXPECT_FALSE(audio.GetBus("World")->IsMuted());

  auto faded = provider.PlaySound("Door");
  provider.StopSoundWithFade("Door", 0.5f);
  // At 60 steps a second this is 0.25 s, half the fade. The next 16 bring it to about 0.52 s, past
  // the fade but well before the 1 s clip would end by itself.
  Step(15);
  EXPECT_TRUE(faded->actingVariation()->IsPlaying());
  Step(16);
  EXPECT_FALSE(faded->actingVariation()->IsPlaying());
  auto stopped = provider.PlaySound("Step");
  provider.StopSound("Step");
  EXPECT_FALSE(stopped->actingVariation()->IsPlaying());
}

TEST_F(MasterAudioProviderTest, leaves_its_parent_and_runs_its_mixers_on_unscaled_time) {
  // Set to the other mode first, so the value found later can only come from the provider.
  Mixer("assets/Sfx.json").SetUpdateMode(Engine::AudioMixerUpdateMode::Normal);
  MasterAudioProvider& provider = Make(true);
  EXPECT_EQ(provider.transform().Parent(), nullptr);
  // The parent is already gone when Make() returns, but the update mode is checked only after a
  // step.
  Step();
  EXPECT_EQ(Mixer("assets/Sfx.json").UpdateMode(), Engine::AudioMixerUpdateMode::UnscaledTime);
  ASSERT_NE(provider.GetSfxMixer(), nullptr);
  EXPECT_EQ(provider.GetSfxMixer()->mixerResult(), &Mixer("assets/Sfx.json"));
  EXPECT_EQ(provider.GetMusicMixer()->mixerResult(), &Mixer("assets/Music.json"));
}

TEST_F(MasterAudioProviderTest, post_effects_reach_their_snapshot_in_0_2_seconds_even_while_paused) {
  MasterAudioProvider& provider = Make(true);
  Step();
  // With game time stopped, the snapshot can only move on unscaled time.
  Engine::Time::SetTimeScale(0.0f);
  provider.PauseEverything();
  EXPECT_TRUE(audio.EverythingPaused());
  Step(6);  // 0.1 s
  // Half of the 0.2 s transition: midway from 0 to -20 is -10, with some slack for step rounding.
  EXPECT_NEAR(Parameter("assets/Sfx.json", "Reverb"), -10.0f, 0.5f);
  Step(6);
  EXPECT_FLOAT_EQ(Parameter("assets/Sfx.json", "Reverb"), -20.0f);
  provider.UnpauseEverything();
  EXPECT_FALSE(audio.EverythingPaused());
  provider.SetNormalPostEffects();
  Step(12);
  EXPECT_FLOAT_EQ(Parameter("assets/Sfx.json", "Reverb"), 0.0f);
  // The time scale is static, so it is put back for the tests that follow.
  Engine::Time::SetTimeScale(1.0f);
}

TEST_F(MasterAudioProviderTest, an_advertisement_pauses_the_music_until_it_closes_even_when_the_game_stays_paused) {
  Make(false);
  Step();
  Engine::PlaylistController& music = *At("Music").GetComponent<Engine::PlaylistController>();
  // Without music playing, the pause checks below would say nothing.
  ASSERT_TRUE(music.IsPlaying());
  Engine::Time::SetTimeScale(0.0f);
  ads->OnAdStarted.Raise();
  EXPECT_TRUE(music.IsPaused());
  // The time scale is still 0 here, so the music must resume without waiting for the game to do
  // so.
  ads->OnAdClosed.Raise();
  EXPECT_FALSE(music.IsPaused());
  Engine::Time::SetTimeScale(1.0f);
}

TEST_F(MasterAudioProviderTest, a_destroyed_provider_no_longer_hears_advertisements) {
  MasterAudioProvider& provider = Make(false);
  Step();
  Engine::PlaylistController& music = *At("Music").GetComponent<Engine::PlaylistController>();
  runtime.Destroy(provider.gameObject());
  // Lets the destruction take effect before the event is raised. The music sits on another root
  // object and survives, so it can still be asked whether it was paused.
  Step();
  ads->OnAdStarted.Raise();
  EXPECT_FALSE(music.IsPaused());
}

}  // namespace
