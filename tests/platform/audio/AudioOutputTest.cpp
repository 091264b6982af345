// What the audio model sounds like: sound files read and resampled, the mixer's levels in decibels,
// buses following mixer snapshots, 3D panning and distance, and frame-locked capture.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioMixerSnapshot.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/output/AudioOutput.h"
#include "platform/audio/output/PcmSound.h"
#include "platform/audio/output/WavFileWriter.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/level/assets/AssetDatabase.h"
#include "platform/level/LevelContext.h"
#include "platform/render/Camera.h"
#include "support/SceneTest.h"
#include "support/TempFolder.h"

namespace Engine::Testing {
namespace {

// Some counts further down are written as 735 frames a step, which holds only for 44100 Hz at 60
// steps a second.
constexpr int kRate = AudioOutput::DefaultRate;

// A full-scale 441 Hz sine, `seconds` long, mono, at `rate`.
PcmSound Sine(double seconds, int rate = kRate) {
  PcmSound sound;
  sound.rate = rate;
  const size_t frames = static_cast<size_t>(seconds * rate);
  for (size_t f = 0; f < frames; ++f) {
    // At 44100 Hz one period is exactly 100 samples, so a sample falls right on the crest: f = 25
    // gives sin(pi/2) = 1. The level tests need this to read the true peak.
    const float v = static_cast<float>(std::sin(2 * 3.14159265358979 * 441.0 * f / rate));
    // Samples are stored as interleaved left and right pairs, so a mono tone is the same value
    // pushed twice.
    sound.samples.push_back(v);
    sound.samples.push_back(v);
  }
  return sound;
}

void Write(const std::filesystem::path& file, const std::vector<unsigned char>& bytes) {
  // The stream is a temporary that closes at the end of this statement, so the file is complete on
  // disk before the caller goes on.
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<std::streamsize>(bytes.size()));
}

// Peak amplitude of one channel over frames [from, to).
float Peak(const PcmSound& s, int channel, size_t from = 0, size_t to = SIZE_MAX) {
  float peak = 0.0f;
  // Clamping to the sound's length lets the default SIZE_MAX mean "to the end". An empty range
  // gives 0, which looks the same as silence.
  for (size_t f = from; f < std::min(to, s.Frames()); ++f) peak = std::max(peak, std::fabs(s.samples[f * 2 + channel]));
  return peak;
}
double Power(const PcmSound& s, size_t from, size_t to) {
  double sum = 0.0;
  for (size_t f = from; f < to; ++f) sum += s.samples[f * 2] * s.samples[f * 2] + s.samples[f * 2 + 1] * s.samples[f * 2 + 1];
  return sum / (to - from);
}

// Sets up a level folder with a two-second tone, an audio model and an output that captures from
// the first frame. Member order matters: `output` is constructed from the path of `level`, so the
// folder has to come before it, and both `audio` and `output` use the runtime of the base class.
struct AudioOutputTest : SceneTest {
  TempFolder level;
  AudioSystem audio{runtime};
  AudioOutput output{runtime, level.Path()};

  AudioOutputTest() {
    Write(level / "tone.wav", EncodeWav16(Sine(2.0)));
    output.SetCapture(true);
  }
  void Group(std::string name, std::string bus = "", bool loop = false) {
    SoundGroupSettings group;
    group.name = std::move(name);
    group.bus = std::move(bus);
    group.loop = loop;
    group.variations.push_back({AudioClip::Create("tone", 2.0f, "tone.wav")});
    audio.AddSoundGroup(group);
  }
  // Meant for peaks above zero; an amplitude of 0 gives minus infinity. For example 0.5 gives 20 *
  // log10(0.5) = -6.0206.
  static double Decibels(float amplitude) { return 20.0 * std::log10(amplitude); }
};

TEST_F(AudioOutputTest, a_clip_at_half_volume_measures_six_decibels_below_full_scale) {
  Group("Tone");
  audio.PlaySound("Tone", 0.5f);
  StepSeconds(0.5);
  EXPECT_NEAR(Decibels(Peak(output.Captured(), 0)), -6.0206, 0.01);
  EXPECT_NEAR(Decibels(Peak(output.Captured(), 1)), -6.0206, 0.01);
  EXPECT_NEAR(output.Captured().Seconds(), 0.5, 1.0 / 60);  // frame-locked: one frame's samples a frame
}

TEST_F(AudioOutputTest, a_bus_follows_its_mixer_parameter_silent_at_minus_80_and_ramping_with_a_snapshot) {
  auto mixer = AudioMixer::Create("Main", {{"Effects", -80.0f}});
  auto loud = mixer->AddSnapshot("Loud", {{"Effects", 0.0f}});
  AudioBusSettings bus;
  bus.name = "Effects";
  bus.mixer = mixer;
  bus.mixerParameter = "Effects";
  audio.AddBus(bus);
  Group("Tone", "Effects", true);
  audio.PlaySound("Tone", 0.5f);  // at half volume: the master bus's limiter stays out of the measure
  StepSeconds(0.5);
  // Exactly zero, not merely quiet: -80 dB taken as a plain gain would be 0.0001 and leave a peak
  // of about 0.00005 at this volume. The bottom of the scale has to mean silence.
  EXPECT_EQ(Peak(output.Captured(), 0), 0.0f);

  loud->TransitionTo(1.0f);
  StepSeconds(0.5);
  const size_t half = output.Captured().Frames();
  // Together with the 0.5 s before, this makes 1.1 s, past the end of the 1 s ramp, so the last 50
  // ms are at the full 0.5.
  StepSeconds(0.6);
  // The window is kRate / 20 = 2205 frames, or 50 ms. It holds about 22 periods of the tone,
  // enough to be sure of a crest, and is short enough that the ramp moves little within it.
  const float rising = Peak(output.Captured(), 0, half - kRate / 20, half);
  EXPECT_GT(rising, 0.0f);
  // A ramp that was linear in amplitude would reach about half the play's volume here, which is
  // 0.25. In decibels the midpoint between -80 and 0 is -40, a gain of 0.01, so the peak should be
  // near 0.005.
  EXPECT_LT(rising, 0.25f);  // halfway through the 1 s ramp in decibels, well below the play's volume
  EXPECT_NEAR(Peak(output.Captured(), 0, output.Captured().Frames() - kRate / 20), 0.5f, 0.01f);
}

TEST_F(AudioOutputTest, a_sound_on_the_listeners_left_is_louder_left_and_halves_at_twice_the_rolloff_distance) {
  GameObject& eye = Create("Camera");
  // The distances and sides in this test are relative to this camera, which acts as the listener.
  eye.SetTag("MainCamera");
  eye.AddComponent<Camera>();
  Group("Tone");
  // At half volume, so the hard-left gain stays below the master bus's limiter.
  audio.PlaySound3DAtPosition("Tone", {-1, 0, 0}, 0.5f);  // the camera's right is +X
  StepSeconds(0.3);
  const float nearLeft = Peak(output.Captured(), 0), nearRight = Peak(output.Captured(), 1);
  // Hard left, constant-power panning gives a gain of sqrt(2), and 0.5 * sqrt(2) is about 0.707.
  // At volume 1 the peak would be 1.414, beyond full scale.
  EXPECT_NEAR(nearLeft, std::sqrt(2.0f) / 2, 0.01f);
  EXPECT_LT(nearRight, 0.01f);

  audio.StopAllOfSoundGroup("Tone");
  // Gives the stopped sound time to leave the mix before `from` is taken, so the second measure
  // hears only the new play.
  StepSeconds(0.1);
  const size_t from = output.Captured().Frames();
  audio.PlaySound3DAtPosition("Tone", {-2, 0, 0}, 0.5f);
  StepSeconds(0.3);
  // Dividing by the first peak cancels volume and panning, and only the attenuation is left: 1 at
  // distance 1 and 1/2 at distance 2.
  EXPECT_NEAR(Peak(output.Captured(), 0, from) / nearLeft, 0.5f, 0.01f);
}

TEST_F(AudioOutputTest, a_groups_rolloff_distance_is_where_its_3d_sounds_begin_to_fall_off) {
  GameObject& eye = Create("Camera");
  eye.SetTag("MainCamera");
  eye.AddComponent<Camera>();
  SoundGroupSettings far{"Far", "", 1.0f, false, {{AudioClip::Create("tone", 2.0f, "tone.wav")}}};
  far.rolloffDistance = 4.0f;
  audio.AddSoundGroup(far);
  SoundGroupSettings bad{"Bad", "", 1.0f, false, {{AudioClip::Create("tone", 2.0f, "tone.wav")}}};
  // An unusable distance is not refused. The group is still added, with a logged complaint and the
  // value 1 in its place, which the last check of this test confirms by ear.
  bad.rolloffDistance = -1.0f;
  audio.AddSoundGroup(bad);
  EXPECT_TRUE(log.Contains("sound group 'Bad': 'rolloffDistance' must be positive; using 1")) << log.Text();

  // On the left, the left gain of constant-power panning is sqrt(2) times the attenuation; played
  // at half volume, so the master bus's limiter stays out of the measure.
  auto peakAt = [&](const char* group, float x) {
    // The capture keeps growing over all the calls, so each one remembers where it began and
    // measures from there. The stop and the 0.1 s at the end keep its sound out of the next
    // measure.
    const size_t from = output.Captured().Frames();
    audio.PlaySound3DAtPosition(group, {x, 0, 0}, 0.5f);
    StepSeconds(0.3);
    audio.StopAllOfSoundGroup(group);
    StepSeconds(0.1);
    return Peak(output.Captured(), 0, from);
  };
  // At 4 units the sound is still at full level, about 0.707. At 8 units the attenuation is 4 / 8,
  // about 0.354. The Bad group, falling back to 1, reaches that same half at 2 units.
  EXPECT_NEAR(peakAt("Far", -4.0f), std::sqrt(2.0f) / 2, 0.01f);
  EXPECT_NEAR(peakAt("Far", -8.0f), std::sqrt(2.0f) / 4, 0.01f);
  EXPECT_NEAR(peakAt("Bad", -2.0f), std::sqrt(2.0f) / 4, 0.01f);
}

TEST_F(AudioOutputTest, a_clip_naming_a_file_lasts_the_files_length_over_its_pitch_in_the_model_and_in_the_mix) {
  // The WAV holds 0.5 s while the JSON claims 3 s, so the loaded length shows which of the two is
  // believed. It is written before the load, which already needs to find it.
  Write(level / "short.wav", EncodeWav16(Sine(0.5)));
  std::ofstream(level / "short.json") << R"({"type": "AudioClip", "length": 3, "file": "short.wav"})";
  std::ofstream(level / "missing.json") << R"({"type": "AudioClip", "length": 3, "file": "missing.wav"})";
  auto context = LevelContext::Create(level.Path());
  auto clip = context->Assets().Load<AudioClip>("short.json");
  auto missing = context->Assets().Load<AudioClip>("missing.json");
  ASSERT_TRUE(clip && missing);
  EXPECT_FLOAT_EQ(clip->Length(), 0.5f);
  // With no file to measure, the authored length is all there is, and the clip still loads.
  EXPECT_FLOAT_EQ(missing->Length(), 3.0f);
  EXPECT_TRUE(log.Contains("AudioClip 'missing': " + (level / "missing.wav").string() +
                           ": file not found; its authored length of 3 s is kept"))
      << log.Text();

  audio.AddSoundGroup(SoundGroupSettings{"Short", "", 1.0f, false, {{clip}}});
  auto sound = audio.PlaySound("Short", 0.5f, 2.0f);  // half volume: below the master bus's limiter
  ASSERT_TRUE(sound);
  // 0.5 s of sound at pitch 2 lasts 0.25 s. The checks at 0.2 s and 0.3 s lie on either side of
  // that end.
  EXPECT_DOUBLE_EQ(sound->Length(), 0.25);
  StepSeconds(0.2);
  EXPECT_TRUE(sound->IsPlaying());
  EXPECT_GT(Peak(output.Captured(), 0), 0.45f);
  StepSeconds(0.1);
  EXPECT_FALSE(sound->IsPlaying());
  // The file, twice as fast, is over by 0.25 s: what follows is silence.
  StepSeconds(0.2);
  // Starts at 0.27 s instead of 0.25 s to leave a margin of 20 ms after the end.
  EXPECT_EQ(Peak(output.Captured(), 0, static_cast<size_t>(0.27 * kRate)), 0.0f);
}

// The stopped sound's memory goes to the new one at once: the new play is still heard from its onset.
TEST_F(AudioOutputTest, a_group_played_stopped_and_played_again_in_one_frame_is_heard_from_its_onset_twice) {
  PcmSound click;  // 10 ms at full scale, then silence to one second
  click.rate = kRate;
  click.samples.assign(static_cast<size_t>(kRate) * 2, 0.0f);
  // kRate / 100 is 441 frames, the 10 ms, and times 2 for both channels makes 882 values. The
  // level is constant rather than a wave, so the detection below cannot mistake a zero crossing
  // for a new onset.
  std::fill(click.samples.begin(), click.samples.begin() + kRate / 100 * 2, 1.0f);
  Write(level / "click.wav", EncodeWav16(click));
  audio.AddSoundGroup(SoundGroupSettings{"Click", "", 1.0f, false, {{AudioClip::Create("click", 1.0f, "click.wav")}}});
  audio.PlaySound("Click");
  StepSeconds(0.5);
  audio.StopAllOfSoundGroup("Click");
  audio.PlaySound("Click");
  StepSeconds(0.5);

  std::vector<size_t> onsets;
  bool loud = false;
  for (size_t f = 0; f < output.Captured().Frames(); ++f) {
    const bool now = output.Captured().samples[f * 2] > 0.5f;
    // Counts only the step from quiet to loud, so a click lasting hundreds of frames is recorded
    // once, at its first loud frame.
    if (now && !loud) onsets.push_back(f);
    loud = now;
  }
  ASSERT_EQ(onsets.size(), 2u);
  EXPECT_EQ(onsets[0], 0u);
  EXPECT_EQ(onsets[1], 30u * kRate / 60);  // the 31st frame's first sample
}

TEST_F(AudioOutputTest, a_device_playing_the_output_leaves_the_capture_as_it_would_be_without_one) {
  Group("Tone");
  auto captureOf = [&](bool device) {
    // Capture is off while the previous run's sound is stopped and two steps go by, so no
    // remainder of it can get into this run's samples.
    output.SetCapture(false);
    audio.StopAllOfSoundGroup("Tone");
    Step(2);
    // Turning capture off does not empty what was captured before, so the run's own part starts at
    // this frame.
    const size_t from = output.Captured().Frames();
    output.SetCapture(true);
    audio.PlaySound("Tone", 0.8f, 1.3f);
    std::vector<float> deviceBuffer(1024 * 2);
    for (int frame = 0; frame < 30; ++frame) {
      Step();
      // 1024 frames are taken after each step although a step produces 735. The device keeps
      // running ahead, and the capture must not lose, repeat or shift a sample because of it.
      if (device) output.Mixer().Render(deviceBuffer.data(), 1024);  // a device asks for more than a frame
    }
    return std::vector<float>(output.Captured().samples.begin() + static_cast<long>(from * 2),
                              output.Captured().samples.end());
  };
  const std::vector<float> alone = captureOf(false);
  ASSERT_EQ(alone.size(), 30u * 735u * 2u);
  // Guards the comparison that follows: two silent captures would be equal too.
  EXPECT_GT(*std::max_element(alone.begin(), alone.end()), 0.5f);
  // Compared exactly, without a tolerance, since the same steps have to produce the same floats.
  EXPECT_EQ(captureOf(true), alone);
}

TEST_F(AudioOutputTest, panning_holds_the_summed_power_from_left_through_centre_to_right) {
  float left = 0, right = 0;
  for (float x : {-1.0f, -0.5f, 0.0f, 0.5f, 1.0f}) {
    SCOPED_TRACE(x);
    // The square root keeps each position at distance 1 from the listener, equal to the rolloff
    // distance, so attenuation stays at 1 and only the panning varies.
    AudioOutput::Spatialize({x, 0, std::sqrt(1 - x * x)}, glm::vec3(0), {1, 0, 0}, 1.0f, left, right);
    // Hard left gives sqrt(2) squared plus 0, and the centre gives 1 + 1, both of them 2.
    EXPECT_NEAR(left * left + right * right, 2.0f, 1e-4f);
  }
}

// Kept in memory (`file` empty) or streamed to `file`: the bytes of the capture as a WAVE file.
std::vector<unsigned char> CaptureATune(const std::filesystem::path& folder, const std::filesystem::path& file = {}) {
  // A scene made by hand, because this helper runs outside a fixture. The empty TestBody is needed
  // since testing::Test leaves it pure virtual. Each call builds a new scene, so two runs share no
  // state.
  struct Scene : SceneTest {
    void TestBody() override {}
  } scene;
  AudioSystem audio{scene.runtime};
  AudioOutput output{scene.runtime, folder};
  std::string error;
  if (file.empty()) output.SetCapture(true);
  else EXPECT_TRUE(output.CaptureTo(file, error)) << error;
  SoundGroupSettings group{"Tone", "", 1.0f, false, {{AudioClip::Create("tone", 2.0f, "tone.wav"), 0.7f}}};
  audio.AddSoundGroup(group);
  scene.Step(5);
  audio.PlaySound("Tone");
  scene.Step(20);
  // Starts 20 steps, a third of a second, into the two-second tone, so the two plays overlap and
  // the compared bytes include real mixing at different pitches.
  audio.PlaySound("Tone", 0.3f, 1.5f);
  scene.Step(40);
  if (file.empty()) return EncodeWav16(output.Captured());
  // Must come before the file is read back: the capture is only complete on disk once it has been
  // finished.
  EXPECT_TRUE(output.FinishCapture(error)) << error;
  std::ifstream in(file, std::ios::binary);
  return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(AudioCapture, two_runs_of_the_same_frames_give_the_same_bytes_in_memory_or_streamed_to_a_file) {
  TempFolder level;
  Write(level / "tone.wav", EncodeWav16(Sine(2.0)));
  const auto first = CaptureATune(level.Path());
  // The run lasts 5 + 20 + 40 = 65 steps of 735 frames at 4 bytes each. The bound asks for more
  // than 60 of them plus a 44-byte header, so an empty or cut capture cannot pass as equal to
  // another one.
  EXPECT_GT(first.size(), 44u + 60 * 735 * 4);
  EXPECT_EQ(first, CaptureATune(level.Path()));
  EXPECT_EQ(first, CaptureATune(level.Path(), level / "tune.wav"));
}

TEST(AudioCapture, a_file_that_cannot_be_written_is_named_and_none_is_left_half_written) {
  TempFolder folder;
  std::string error;
  // The folder `missing` does not exist, and Create reports that instead of making it.
  EXPECT_FALSE(WavFileWriter::Create(folder / "missing" / "a.wav", 44100, error));
  EXPECT_NE(error.find("missing/a.wav: cannot be written (No such file or directory)"), std::string::npos) << error;
  // /dev/full takes the open and refuses the writes, as a full disk does.
  auto full = WavFileWriter::Create("/dev/full", 44100, error);
  ASSERT_TRUE(full) << error;
  const std::vector<float> block(735 * 2, 0.5f);
  full->Append(block.data(), 735);
  // Append gives no sign of the refused write. The failure comes out here, so a caller has to
  // check Finish before counting on the file.
  EXPECT_FALSE(full->Finish(error));
  EXPECT_EQ(error, "/dev/full: cannot be written (No space left on device)");
  {
    auto unfinished = WavFileWriter::Create(folder / "b.wav", 44100, error);
    ASSERT_TRUE(unfinished) << error;
    unfinished->Append(block.data(), 735);
    // The file is already there while the writer is at work. Leaving the block destroys the writer
    // without a Finish, and that has to remove it again.
    EXPECT_TRUE(std::filesystem::exists(folder / "b.wav"));
  }
  EXPECT_FALSE(std::filesystem::exists(folder / "b.wav"));
}

TEST(PcmSound, a_mono_float_file_at_another_rate_plays_at_the_output_rate_and_bad_files_are_named) {
  TempFolder folder;
  std::vector<unsigned char> bytes = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ', 16, 0, 0, 0,
                                      3, 0, 1, 0, 0x22, 0x56, 0, 0, 0, 0, 0, 0, 4, 0, 32, 0, 'd', 'a', 't', 'a', 8, 0, 0, 0};
  const float samples[2] = {0.0f, 1.0f};
  const auto* raw = reinterpret_cast<const unsigned char*>(samples);
  bytes.insert(bytes.end(), raw, raw + sizeof samples);
  std::string error;
  auto sound = DecodeWav(bytes, "ramp.wav", 44100, error);  // 22050 Hz, two frames
  ASSERT_TRUE(sound) << error;
  // Two frames at 22050 Hz become three at 44100 Hz: the two originals with one interpolated
  // between them, and nothing added after the last.
  ASSERT_EQ(sound->Frames(), 3u);
  EXPECT_FLOAT_EQ(sound->samples[2], 0.5f);  // halfway between the two source frames
  // Index 5 is the right channel of the third frame, so this also shows that the mono input was
  // copied to both sides.
  EXPECT_FLOAT_EQ(sound->samples[5], 1.0f);

  struct Bad {
    std::vector<unsigned char> bytes;
    const char* message;
  };
  // Each bad file below, apart from the one with a foreign header, starts as a copy of the good
  // one and is changed just enough to set off its own message.
  std::vector<unsigned char> eightBit = bytes;
  eightBit[20] = 1;
  eightBit[34] = 8;
  std::vector<unsigned char> truncated(bytes.begin(), bytes.end() - 4);
  truncated[40] = 16;
  std::vector<unsigned char> rateZero = bytes;
  std::fill(rateZero.begin() + 24, rateZero.begin() + 28, 0);
  std::vector<unsigned char> noFormat(bytes.begin(), bytes.begin() + 12);
  // Leaves out bytes 12 to 35 and joins the rest on, so the sound data is still there but nothing
  // before it describes its format.
  noFormat.insert(noFormat.end(), bytes.begin() + 36, bytes.end());
  // Two bytes at 8 kHz stretched to half an hour of 16-bit mono: the data chunk claims what it holds.
  std::vector<unsigned char> tooLong = bytes;
  tooLong[20] = 1;
  tooLong[34] = 16;
  tooLong[24] = 0x40, tooLong[25] = 0x1F, tooLong[26] = 0, tooLong[27] = 0;  // 8000 Hz
  // 8000 frames a second for 1800 s at 2 bytes each is 28,800,000 bytes, stored below with the
  // lowest byte first.
  const uint32_t longData = 8000u * 1800u * 2u;
  for (int i = 0; i < 4; ++i) tooLong[40 + i] = static_cast<unsigned char>(longData >> (8 * i));
  // The file really grows to the claimed size. Otherwise the check for a chunk running past the
  // end would refuse it before its duration was looked at.
  tooLong.resize(44 + longData);
  for (const Bad& bad : {Bad{{'O', 'g', 'g', 'S'}, "x.wav: not a WAV file (no RIFF/WAVE header)"},
                         Bad{eightBit, "x.wav: format 1 with 8 bits per sample; only 16-bit PCM and 32-bit float are played"},
                         Bad{truncated, "x.wav: a chunk runs past the end of the file"},
                         Bad{rateZero, "x.wav: a rate of 0 Hz is out of range"},
                         Bad{noFormat, "x.wav: no format chunk"},
                         Bad{tooLong, "x.wav: 1800 s of sound is over the limit of 600 s for a clip"}}) {
    EXPECT_FALSE(DecodeWav(bad.bytes, "x.wav", 44100, error));
    EXPECT_EQ(error, bad.message);
    // A clip's length is read without decoding: the file gives what decoding it at its own rate
    // gives (the too-long clip is refused only at an output rate that stretches it past the limit).
    const auto file = folder / "x.wav";
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bad.bytes.data()),
                                                static_cast<std::streamsize>(bad.bytes.size()));
    double seconds = -1.0;
    std::string lengthError, loadError;
    const auto loaded = LoadWav(file, 0, loadError);
    // The two readers must agree on every file: either both accept it and give the same length, or
    // both refuse it with the same text.
    EXPECT_EQ(ReadWavSeconds(file, seconds, lengthError), loaded != nullptr) << bad.message;
    if (loaded) EXPECT_DOUBLE_EQ(seconds, loaded->Seconds());
    else EXPECT_EQ(lengthError, loadError);
  }
  {
    const auto file = folder / "ramp.wav";
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
    double seconds = 0.0;
    ASSERT_TRUE(ReadWavSeconds(file, seconds, error)) << error;
    EXPECT_DOUBLE_EQ(seconds, LoadWav(file, 0, error)->Seconds());
    // The length is the file's own two frames over its own rate. Taken after resampling it would
    // be three frames at 44100 Hz, a different value.
    EXPECT_DOUBLE_EQ(seconds, 2.0 / 22050.0);
  }
  EXPECT_FALSE(LoadWav(folder / "missing.wav", 44100, error));
  EXPECT_EQ(error, (folder / "missing.wav").string() + ": file not found");
  // A huge file is refused before a byte of it is read (sparse, so the test writes nothing).
  const auto huge = folder / "huge.wav";
  { std::ofstream(huge) << "RIFF"; }
  // One byte over the limit, the smallest size that has to be refused. The error names the size
  // and not the incomplete header, which shows that the size is checked first.
  std::filesystem::resize_file(huge, kMaxWavFileBytes + 1);
  EXPECT_FALSE(LoadWav(huge, 44100, error));
  EXPECT_EQ(error, fmt::format("{}: {} bytes is over the limit of {} bytes for a sound file", huge.string(),
                               kMaxWavFileBytes + 1, kMaxWavFileBytes));
}

}  // namespace
}  // namespace Engine::Testing
