/*
 * Plays sounds, playlists and mixer snapshots on simulated frames, and checks the decibel
 * conversion without a scene. Both fixtures build an AudioSystem on the runtime of SceneTest and
 * register their sounds or playlist in the constructor, so a test starts from a ready catalogue.
 * Playback is then moved on by stepping frames, and the handles that PlaySound returned are read
 * between steps, also after their sounds have ended.
 */
#include <gtest/gtest.h>

#include "platform/audio/AudioDecibels.h"
#include "platform/audio/AudioMixerSnapshot.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/PlaylistController.h"
#include "platform/core/math/Random.h"
#include "platform/core/Transform.h"
#include "support/SceneTest.h"

namespace {

using namespace Engine;

// Frames at 1/60 s; "Step" (0.5 s) and "Door" (1 s) on bus "SFX".
struct AudioSoundTest : Testing::SceneTest {
  // The base class is built first, so its runtime already exists here; teardown runs the other way
  // round, and audio goes before the runtime it refers to.
  AudioSystem audio{runtime};
  AudioSoundTest() {
    audio.AddBus({"SFX", 1.0f});
    audio.AddSoundGroup({"Step", "SFX", 1.0f, false, {{AudioClip::Create("step", 0.5f)}}});
    audio.AddSoundGroup({"Door", "SFX", 1.0f, false, {{AudioClip::Create("door", 1.0f)}}});
  }
};

TEST_F(AudioSoundTest, a_sound_lasts_its_clip_length_divided_by_its_pitch) {
  auto normal = audio.PlaySound("Step");
  // At pitch 2 the 0.5 s clip takes 0.5 / 2 = 0.25 s, or 15 frames; at pitch 1 it takes 30.
  // Checking one frame before each end as well pins the end to an exact frame.
  auto fast = audio.PlaySound("Step", 1.0f, 2.0f);
  Step(14);
  EXPECT_TRUE(fast->IsPlaying());
  Step(1);  // 0.25 s
  EXPECT_FALSE(fast->IsPlaying());
  Step(14);
  EXPECT_TRUE(normal->IsPlaying());
  Step(1);  // 0.5 s
  EXPECT_FALSE(normal->IsPlaying());
  EXPECT_EQ(audio.PlayingCount(), 0u);
}

TEST_F(AudioSoundTest, a_delay_comes_before_the_length) {
  // Delay and clip take 30 frames each, so the sound ends at frame 60. If the delay counted as
  // part of the length, it would be over at frame 30.
  auto s = audio.PlaySound("Step", 1.0f, std::nullopt, 0.5f);
  Step(30);
  EXPECT_TRUE(s->IsPlaying());
  EXPECT_FALSE(s->IsWaiting());
  Step(30);
  EXPECT_FALSE(s->IsPlaying());
}

TEST_F(AudioSoundTest, empty_or_unknown_names_play_nothing_and_only_unknown_ones_are_reported) {
  EXPECT_EQ(audio.PlaySound(""), nullptr);
  // Read before the unknown name is tried, because the log gathers lines over the whole test.
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_EQ(audio.PlaySound("Nope"), nullptr);
  EXPECT_TRUE(log.Contains("no sound group named 'Nope'"));
  EXPECT_EQ(audio.PlayingCount(), 0u);
}

TEST_F(AudioSoundTest, a_following_sound_moves_with_its_transform_and_one_at_a_transform_stays) {
  GameObject& mover = Create("Mover");
  auto following = audio.PlaySound3DFollowTransform("Door", mover.transform());
  auto staying = audio.PlaySound3DAtTransform("Door", mover.transform());
  mover.transform().SetPosition({3, 0, 0});
  Step();
  EXPECT_EQ(following->Position(), glm::vec3(3, 0, 0));
  EXPECT_EQ(staying->Position(), glm::vec3(0, 0, 0));
}

TEST_F(AudioSoundTest, stops_by_group_and_by_transform_leave_the_others_playing) {
  GameObject& a = Create("A");
  auto stepAtA = audio.PlaySound3DAtTransform("Step", a.transform());
  auto doorAtA = audio.PlaySound3DFollowTransform("Door", a.transform());
  auto door2D = audio.PlaySound("Door");
  // Group and transform must both match: stepAtA shares only the transform and door2D only the
  // group, so dropping either condition would silence one of them.
  audio.StopSoundGroupOfTransform("Door", a.transform());
  EXPECT_TRUE(stepAtA->IsPlaying());
  EXPECT_FALSE(doorAtA->IsPlaying());
  EXPECT_TRUE(door2D->IsPlaying());
  audio.StopAllSoundsOfTransform(a.transform());
  EXPECT_FALSE(stepAtA->IsPlaying());
  audio.StopAllOfSoundGroup("Door");
  EXPECT_FALSE(door2D->IsPlaying());
}

TEST_F(AudioSoundTest, a_fade_out_reaches_silence_over_its_time_and_then_stops) {
  auto s = audio.PlaySound("Door");
  // Half the fade's 30 frames leave 1 - 0.25 / 0.5 = 0.5 of the volume. The clip itself lasts 1 s,
  // so the stop at 0.5 s can only come from the fade.
  s->FadeOutNow(0.5f);
  Step(15);
  EXPECT_NEAR(s->Volume(), 0.5f, 1e-4f);
  Step(15);
  EXPECT_FALSE(s->IsPlaying());
}

TEST_F(AudioSoundTest, a_paused_bus_holds_its_sounds_and_a_muted_one_silences_them) {
  auto s = audio.PlaySound("Step");
  audio.PauseBus("SFX");
  // Twice the clip's length: without the hold the sound would have ended here. Once unpaused it
  // still needs its full 30 frames, which it uses up although muted.
  Step(60);
  EXPECT_TRUE(s->IsPlaying());
  audio.UnpauseBus("SFX");
  audio.MuteBus("SFX");
  EXPECT_EQ(s->EffectiveVolume(), 0.0f);
  Step(30);
  EXPECT_FALSE(s->IsPlaying());
  audio.PauseBus("Nope");
  EXPECT_TRUE(log.Contains("no bus named 'Nope'"));
}

TEST_F(AudioSoundTest, variations_are_picked_by_weight_and_a_seed_repeats_the_picks) {
  audio.AddSoundGroup({"Voice", "", 1.0f, false,
                       {{AudioClip::Create("a", 1), 1, 1, 0, 3}, {AudioClip::Create("b", 1), 1, 1, 0, 1},
                        {AudioClip::Create("c", 1), 1, 1, 0, 0}}});
  auto draw = [&] {
    Random::InitState(7);
    std::vector<int> picks;
    for (int i = 0; i < 400; ++i) picks.push_back(audio.PlaySound("Voice")->VariationIndex());
    return picks;
  };
  const auto first = draw();
  EXPECT_EQ(first, draw());
  EXPECT_EQ(std::count(first.begin(), first.end(), 2), 0);
  // The weights are 3, 1 and 0, so the first variation is expected in 400 * 3 / 4 = 300 draws. The
  // standard deviation is about 8.7, which makes 40 a wide margin.
  EXPECT_NEAR(std::count(first.begin(), first.end(), 0), 300, 40);
}

struct AudioMusicTest : Testing::SceneTest {
  AudioSystem audio{runtime};
  PlaylistController* controller = nullptr;
  AudioMusicTest() {
    audio.AddPlaylist({"Menu", 0.5f, true, {{AudioClip::Create("one", 2.0f), ""}, {AudioClip::Create("two", 2.0f), ""}}});
    controller = &Add<PlaylistController>();
    // Scaled time now stands still, so any progress of a song or a blend has to come from unscaled
    // time.
    Time::SetTimeScale(0.0f);
  }
};

TEST_F(AudioMusicTest, songs_crossfade_and_advance_on_unscaled_time_while_the_game_is_paused) {
  controller->StartPlaylist("Menu");
  // The 0.5 s crossfade overlaps the end of the 2 s song, so "two" starts at 1.5 s. At 1.75 s the
  // fade is 0.25 / 0.5 = half done, and at 2.25 s it is over.
  StepSeconds(1.75);
  EXPECT_TRUE(controller->IsSongPlaying("two"));
  EXPECT_TRUE(controller->IsCrossfading());
  EXPECT_NEAR(controller->CurrentSongVolume(), 0.5f, 0.02f);
  StepSeconds(0.5);
  EXPECT_FALSE(controller->IsCrossfading());
  EXPECT_EQ(controller->CurrentSongName(), "two");
  controller->ChangePlaylist("Nope");
  EXPECT_TRUE(log.Contains("no playlist named 'Nope'"));
}

TEST_F(AudioMusicTest, a_snapshot_blends_the_mixer_linearly_over_its_time) {
  auto mixer = AudioMixer::Create("Sfx", {{"SFXVolume", 0.0f}});
  auto hidden = mixer->AddSnapshot("Hidden", {{"SFXVolume", -20.0f}});
  // The blend is linear in decibels: halfway from 0 to -20 lies -10. Blending the linear volumes 1
  // and 0.1 instead would give 0.55, about -5.2 dB.
  hidden->TransitionTo(0.5f);
  StepSeconds(0.25);
  float db = 0;
  ASSERT_TRUE(mixer->GetFloat("SFXVolume", db));
  EXPECT_NEAR(db, -10.0f, 0.05f);
  StepSeconds(0.25);
  mixer->GetFloat("SFXVolume", db);
  EXPECT_FLOAT_EQ(db, -20.0f);
  // Setting an unknown name is refused and does not add it, as the failing read after it shows.
  EXPECT_FALSE(mixer->SetFloat("Unknown", 1.0f));
  EXPECT_FALSE(mixer->GetFloat("Unknown", db));
}

struct DecibelCase {
  float linear;
  float decibels;
};
class AudioDecibelTest : public testing::TestWithParam<DecibelCase> {};
TEST_P(AudioDecibelTest, converts_linear_volume_with_silence_at_minus_80) {
  EXPECT_NEAR(AudioDecibels::FromLinear(GetParam().linear), GetParam().decibels, 1e-3f);
}
// 0.5 gives 20 * log10(0.5) = -6.0206. The formula would put 1e-6 at -120, so the floor also holds
// for tiny positive volumes, not just for zero and negative ones, which have no logarithm.
INSTANTIATE_TEST_SUITE_P(Volumes, AudioDecibelTest,
                         testing::Values(DecibelCase{1.0f, 0.0f}, DecibelCase{0.5f, -6.0206f}, DecibelCase{0.0f, -80.0f},
                                         DecibelCase{-1.0f, -80.0f}, DecibelCase{1e-6f, -80.0f}));

}  // namespace
