#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "platform/audio/output/SoundMixer.h"

namespace Engine {
namespace {

constexpr int kRate = 1000;  // few frames a second keep the sums easy to follow

// A constant stereo sound of `frames` frames.
std::shared_ptr<const PcmSound> Constant(float value, size_t frames) {
  auto sound = std::make_shared<PcmSound>();
  sound->rate = kRate;
  sound->samples.assign(frames * 2, value);
  return sound;
}

// A mixer fed a new set of voices at each Mix: every sound gets an id of its own, since the
// mixer carries a voice's place over by its id.
struct Mixing {
  SoundMixer mixer{kRate};
  uint64_t nextId = 1;

  std::vector<float> Mix(std::vector<std::shared_ptr<const PcmSound>> sounds, size_t frames) {
    std::vector<MixerVoice> voices;
    for (auto& sound : sounds) {
      MixerVoice voice;
      voice.id = nextId++;
      voice.sound = std::move(sound);
      voices.push_back(std::move(voice));
    }
    mixer.Submit(voices);
    std::vector<float> out(frames * 2);
    mixer.Render(out.data(), frames);
    return out;
  }
};

float Peak(const std::vector<float>& samples) {
  float peak = 0.0f;
  for (float s : samples) peak = std::max(peak, std::fabs(s));
  return peak;
}

TEST(SoundMixerLimiter, a_mix_below_the_ceiling_is_the_plain_sum) {
  Mixing mixing;
  const std::vector<float> out = mixing.Mix({Constant(0.25f, 100), Constant(-0.5f, 100), Constant(0.6f, 100)}, 100);
  for (float s : out) ASSERT_FLOAT_EQ(s, 0.35f);
}

TEST(SoundMixerLimiter, five_full_scale_sounds_never_pass_the_ceiling_and_the_gain_comes_back_after_them) {
  Mixing mixing;
  // 0.3 s of five full-scale sounds in phase (a sum of 5), then a quiet one alone.
  const std::vector<float> loud = mixing.Mix({Constant(1.0f, 300), Constant(1.0f, 300), Constant(1.0f, 300),
                                              Constant(1.0f, 300), Constant(1.0f, 300)}, 300);
  EXPECT_LE(Peak(loud), SoundMixer::kCeiling + 1e-6f);
  EXPECT_NEAR(loud[0], SoundMixer::kCeiling, 1e-6f);  // at once, not after an attack
  // Held at the ceiling while the loud sum lasts.
  EXPECT_NEAR(loud.back(), SoundMixer::kCeiling, 1e-6f);

  const std::vector<float> quiet = mixing.Mix({Constant(0.5f, 1000)}, 1000);
  EXPECT_LE(Peak(quiet), 0.5f);
  EXPECT_LT(quiet[0], 0.5f * 0.25f);  // just after the loud part the gain is still low
  // Within the release time it is back at unity: the quiet sound plays as it is.
  const size_t released = (static_cast<size_t>(SoundMixer::kLimiterRelease * kRate) + 2) * 2;
  for (size_t i = released; i < quiet.size(); ++i) ASSERT_EQ(quiet[i], 0.5f) << "sample " << i;
}

TEST(SoundMixerLimiter, one_side_over_the_ceiling_lowers_both_so_the_image_stays_put) {
  Mixing mixing;
  auto sound = std::make_shared<PcmSound>();
  sound->rate = kRate;
  for (int i = 0; i < 10; ++i) sound->samples.insert(sound->samples.end(), {1.6f, 0.4f});
  const std::vector<float> out = mixing.Mix({sound}, 10);
  for (size_t f = 0; f < 10; ++f) {
    EXPECT_NEAR(out[f * 2], SoundMixer::kCeiling, 1e-6f);
    EXPECT_NEAR(out[f * 2 + 1], SoundMixer::kCeiling / 4.0f, 1e-3f);  // the 4:1 balance kept
  }
}

}  // namespace
}  // namespace Engine
