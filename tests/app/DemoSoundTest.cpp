// What the demo sounds like, measured on the --audio-out file of a walkthrough: the loudest
// moments mix without clipping, and play is never silent: the room's ambient bed runs under the
// whole of a life, the chase music as long as the chase lasts.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PlayOutput.h"
#include "app/PlayCommand.h"
#include "platform/audio/output/SoundMixer.h"
#include "support/TempFolder.h"

namespace brask::app {
namespace {

const std::string kLevel = std::string(BRASK_SOURCE_DIR) + "/levels/demo";

// The samples of a 16-bit stereo WAV as --audio-out writes it (a 44-byte header).
struct Capture {
  int rate = 0;
  std::vector<int16_t> samples;  // interleaved left, right

  static Capture Read(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Capture capture;
    if (bytes.size() < 44) return capture;
    capture.rate = static_cast<unsigned char>(bytes[24]) | static_cast<unsigned char>(bytes[25]) << 8 |
                   static_cast<unsigned char>(bytes[26]) << 16;
    capture.samples.resize((bytes.size() - 44) / 2);
    for (size_t i = 0; i < capture.samples.size(); ++i)
      capture.samples[i] = static_cast<int16_t>(static_cast<unsigned char>(bytes[44 + 2 * i]) |
                                                static_cast<unsigned char>(bytes[45 + 2 * i]) << 8);
    return capture;
  }
  int Peak(double from = 0, double to = 1e9) const {
    int peak = 0;
    for (size_t i = Index(from); i < Index(to); ++i) peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
    return peak;
  }
  double Rms(double from, double to) const {
    double sum = 0;
    const size_t a = Index(from), b = Index(to);
    for (size_t i = a; i < b; ++i) sum += static_cast<double>(samples[i]) * samples[i];
    return b > a ? std::sqrt(sum / static_cast<double>(b - a)) : 0.0;
  }
  size_t Index(double seconds) const {
    return std::min(samples.size(), static_cast<size_t>(std::max(0.0, seconds) * rate) * 2);
  }
};

// The time stamp of the first log line holding `text` after `from`; negative when there is none.
double TimeOf(const std::string& log, const std::string& text, double from = 0) {
  for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) {
    const size_t line = log.rfind("\n[", at);
    const double seconds = std::atof(log.c_str() + (line == std::string::npos ? 1 : line + 2));
    if (seconds >= from) return seconds;
  }
  return -1;
}

struct Heard {
  std::string log;
  Capture sound;
};

Heard Play(const std::string& walkthrough) {
  Engine::Testing::TempFolder data;
  const std::string wav = (data.Path() / "run.wav").string();
  brask::testing::PlayOutput o;
  const int status = Main({"play", "--level", kLevel, "--script", kLevel + "/walkthroughs/" + walkthrough,
                           "--data-dir", (data.Path() / "data").string(), "--audio-out", wav},
                          o.out, o.err);
  EXPECT_EQ(status, 0) << o.Err();
  return {o.Out(), Capture::Read(wav)};
}

// Every half second from `from` to `to` has sound.
void ExpectNoSilentHalfSecond(const Capture& sound, double from, double to, const char* what) {
  for (double t = from; t + 0.5 < to; t += 0.5)
    EXPECT_GT(sound.Rms(t, t + 0.5), 150.0) << what << ": silent at " << t << " s";
}

TEST(DemoSound, a_chase_and_a_catch_mix_below_full_scale_and_the_chase_music_lasts_as_long_as_the_chase) {
  const Heard run = Play("caught-on-hard.txt");
  ASSERT_EQ(run.sound.rate, 44100);
  const double play = TimeOf(run.log, "AmbientMusic - On Start Game");
  const double chase = TimeOf(run.log, "Music: playlist 'Chase' plays", play);
  const double stop = TimeOf(run.log, "AmbientMusic - On Stop Game", chase);
  const double over = TimeOf(run.log, "Game over: ", chase);
  ASSERT_GT(play, 0) << run.log;
  ASSERT_GT(chase, play) << run.log;
  ASSERT_GT(stop, chase) << run.log;
  ASSERT_GT(over, stop) << run.log;

  // The master bus's limiter: the loudest moment reaches the ceiling at most, never full scale.
  const int ceiling = static_cast<int>(std::lround(Engine::SoundMixer::kCeiling * 32767.0f)) + 1;
  EXPECT_LE(run.sound.Peak(), ceiling);
  EXPECT_GT(run.sound.Peak(chase, stop), 8000) << "the chase and the catch are heard";
  EXPECT_GT(run.sound.Peak(stop, over), 8000) << "the game over is heard";
  // Every half second of the chase has sound: the chase loop outlasts its 4 s clip as long as the
  // chase lasts; and before it, from the start of play, the room's bed is heard.
  ExpectNoSilentHalfSecond(run.sound, chase, stop, "the chase");
  ExpectNoSilentHalfSecond(run.sound, play, stop, "the life");
}

TEST(DemoSound, a_player_hidden_in_the_wardrobe_still_hears_the_room_until_the_game_is_left) {
  const Heard run = Play("hide-while-the-guard-passes.txt");
  ASSERT_EQ(run.sound.rate, 44100);
  const double play = TimeOf(run.log, "AmbientMusic - On Start Game");
  const double hidden = TimeOf(run.log, "walkthrough: hidden while the guard passes", play);
  const double stop = TimeOf(run.log, "AmbientMusic - On Stop Game", hidden);
  ASSERT_GT(play, 0) << run.log;
  ASSERT_GT(hidden, play) << run.log;
  ASSERT_GT(stop, hidden + 30) << run.log;
  ExpectNoSilentHalfSecond(run.sound, play, stop, "the life");
}

}  // namespace
}  // namespace brask::app
