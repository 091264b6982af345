// What a player sees and hears of the demo's winning and caught walkthroughs, from the pictures and
// the sound brask play writes of them at 1280x720: the splash's title, the prompt with its key and
// verb and the drop hint while carrying, readable (text at least 16 px tall, 4.5:1 against what
// lies behind it), the chase's red edges, both end screens' titles, panels and buttons; and a
// winning game's sound, never silent, never at full scale, with the player's footsteps and the
// sounds of what it works on in it.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "PlayOutput.h"
#include "app/PlayCommand.h"
#include "platform/audio/output/SoundMixer.h"
#include "platform/web/ImageDecoder.h"
#include "support/TempFolder.h"

namespace brask::app {
namespace {

const std::string kLevel = std::string(BRASK_SOURCE_DIR) + "/levels/demo";

// A rectangle of the picture in pixels from its top left, ends excluded.
struct Area {
  int x0, y0, x1, y1;
};

// A screenshot, read from the top left as a viewer reads it.
struct Picture {
  Engine::DecodedPixels decoded;
  explicit Picture(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    decoded = Engine::DecodePixels(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                                   {64u * 1024u * 1024u, 8192, 8192});
  }
  std::array<int, 3> At(int x, int y) const {
    // The decoder's rows run from the bottom, as the screen counts.
    const Engine::Color32& p = decoded.pixels[static_cast<size_t>(decoded.height - 1 - y) * decoded.width + x];
    return {p.r, p.g, p.b};
  }
};

// Relative luminance of an sRGB colour, 0 (black) to 1 (white), and the contrast ratio of two.
double Luminance(std::array<int, 3> c) {
  double sum = 0;
  const double weights[] = {0.2126, 0.7152, 0.0722};
  for (int i = 0; i < 3; ++i) {
    const double v = c[i] / 255.0;
    sum += weights[i] * (v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4));
  }
  return sum;
}
double Contrast(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

// The text of an area as a reader meets it: what lies behind is the area's median luminance, the
// text is every pixel at 3:1 or more from it; its height spans the rows it inks, its contrast is
// that of its most distinct tenth (the glyphs' cores, not their smoothed edges).
struct Text {
  int height = 0;
  int pixels = 0;
  double contrast = 1;
};
Text ReadText(const Picture& picture, Area area) {
  std::vector<double> all;
  for (int y = area.y0; y < area.y1; ++y)
    for (int x = area.x0; x < area.x1; ++x) all.push_back(Luminance(picture.At(x, y)));
  std::vector<double> sorted = all;
  std::nth_element(sorted.begin(), sorted.begin() + sorted.size() / 2, sorted.end());
  const double behind = sorted[sorted.size() / 2];
  std::vector<double> ink;
  int top = area.y1, bottom = area.y0 - 1;
  for (int y = area.y0; y < area.y1; ++y)
    for (int x = area.x0; x < area.x1; ++x) {
      const double l = all[static_cast<size_t>(y - area.y0) * (area.x1 - area.x0) + (x - area.x0)];
      if (Contrast(l, behind) < 3.0) continue;
      ink.push_back(Contrast(l, behind));
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  Text text;
  text.pixels = static_cast<int>(ink.size());
  if (ink.empty()) return text;
  text.height = bottom - top + 1;
  std::sort(ink.begin(), ink.end());
  text.contrast = ink[ink.size() * 9 / 10];
  return text;
}

// How much redder than grey an area is on average (0..255).
double Redness(const Picture& picture, Area area) {
  double sum = 0;
  for (int y = area.y0; y < area.y1; ++y)
    for (int x = area.x0; x < area.x1; ++x) {
      const auto c = picture.At(x, y);
      sum += c[0] - (c[1] + c[2]) / 2.0;
    }
  return sum / ((area.x1 - area.x0) * (area.y1 - area.y0));
}

bool Near(std::array<int, 3> actual, std::array<int, 3> expected, int tolerance) {
  for (int i = 0; i < 3; ++i)
    if (std::abs(actual[i] - expected[i]) > tolerance) return false;
  return true;
}

// The time stamp of the first log line holding `text` after `from`; negative when there is none.
double TimeOf(const std::string& log, const std::string& text, double from = 0) {
  for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) {
    const size_t line = log.rfind("\n[", at);
    const double seconds = std::atof(log.c_str() + (line == std::string::npos ? 1 : line + 2));
    if (seconds >= from) return seconds;
  }
  return -1;
}
double Seconds(int frame) { return frame / 60.0; }

// One walkthrough played with pictures of the given frames and, when asked, its sound.
struct Played {
  Engine::Testing::TempFolder folder;
  std::string log;
  std::vector<int16_t> samples;  // interleaved left, right at 44100 Hz
  std::filesystem::path Shot(int frame) const { return folder / fmt::format("frame-{}.png", frame); }

  Played(const std::string& walkthrough, std::vector<int> frames, bool sound) {
    std::vector<std::string> args{"play", "--level", kLevel, "--script", kLevel + "/walkthroughs/" + walkthrough,
                                  "--size", "1280x720", "--data-dir", (folder / "data").string()};
    for (int frame : frames) args.insert(args.end(), {"--screenshot-at", fmt::format("{}:{}", frame, Shot(frame).string())});
    const std::filesystem::path wav = folder / "run.wav";
    if (sound) args.insert(args.end(), {"--audio-out", wav.string()});
    brask::testing::PlayOutput o;
    EXPECT_EQ(Main(args, o.out, o.err), 0) << o.Err();
    log = o.Out();
    if (!sound) return;
    std::ifstream in(wav, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (size_t i = 44; i + 1 < bytes.size(); i += 2)
      samples.push_back(static_cast<int16_t>(static_cast<unsigned char>(bytes[i]) |
                                             static_cast<unsigned char>(bytes[i + 1]) << 8));
  }
  size_t Index(double seconds) const {
    return std::min(samples.size(), static_cast<size_t>(std::max(0.0, seconds) * 44100) * 2);
  }
  int Peak(double from, double to) const {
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
};

// Frames of the winning walkthrough: the splash, the drawer's prompt fully faded in before E is
// pressed, the fuse carried east, the end screen after its fade.
constexpr int kSplash = 90, kPrompt = 1476, kCarrying = 1900, kEndScreen = 2760;

TEST(DemoScreens, a_winning_game_shows_its_title_readable_prompts_and_an_end_screen_and_sounds_alive) {
  const Played run("complete-the-game.txt", {kSplash, kPrompt, kCarrying, kEndScreen}, true);
  const std::string& log = run.log;
  // The frames are the moments they are meant to be.
  ASSERT_LT(Seconds(kSplash), TimeOf(log, "Video 'Splash' reached its end")) << log;
  ASSERT_GT(Seconds(kPrompt), TimeOf(log, "Show View after Tween ItemInfo", TimeOf(log, "walkthrough: to the drawer")));
  ASSERT_LT(Seconds(kPrompt), TimeOf(log, "walkthrough: opening the drawer")) << log;
  ASSERT_GT(Seconds(kCarrying), TimeOf(log, "Show View after Tween Drop")) << log;
  ASSERT_LT(Seconds(kCarrying), TimeOf(log, "walkthrough: dropping the fuse")) << log;
  ASSERT_GT(Seconds(kEndScreen), TimeOf(log, "End of game: the credits roll") + 1) << log;
  ASSERT_LT(Seconds(kEndScreen), TimeOf(log, "walkthrough: back to the menu")) << log;

  // The splash: the game's title, large and clear on its dark card.
  const Picture splash(run.Shot(kSplash));
  ASSERT_EQ(splash.decoded.width, 1280);
  ASSERT_EQ(splash.decoded.height, 720);
  const Text title = ReadText(splash, {173, 267, 1107, 400});
  EXPECT_GE(title.height, 60);
  EXPECT_GE(title.contrast, 4.5);

  // The prompt below the crosshair: the key in its cap and the verb phrase beside it. The layout
  // is the 1920x1080 reference scaled by 2/3: a 413x43 bar 87 px below the centre.
  const Picture prompt(run.Shot(kPrompt));
  const Text verb = ReadText(prompt, {490, 426, 840, 468});
  EXPECT_GE(verb.height, 16) << "ascender to descender of 'Open the drawer'";
  EXPECT_GE(verb.contrast, 4.5);
  EXPECT_GT(verb.pixels, 300);
  const Text key = ReadText(prompt, {443, 432, 472, 462});
  EXPECT_GE(key.height, 11) << "the capital E";
  EXPECT_GE(key.contrast, 4.5);

  // Carrying the fuse: "Q  Drop" below the prompt's place.
  const Picture carrying(run.Shot(kCarrying));
  const Text drop = ReadText(carrying, {590, 542, 726, 579});
  EXPECT_GE(drop.height, 16) << "ascender to descender of 'Drop'";
  EXPECT_GE(drop.contrast, 4.5);
  const Text dropKey = ReadText(carrying, {556, 545, 590, 576});
  EXPECT_GE(dropKey.height, 11) << "the capital Q";

  // The end screen: its dark green panel over the backdrop, its title, the credits and the two
  // buttons, each readable.
  const Picture end(run.Shot(kEndScreen));
  EXPECT_TRUE(Near(end.At(215, 360), {18, 31, 26}, 8)) << end.At(215, 360)[0] << "," << end.At(215, 360)[1];
  EXPECT_TRUE(Near(end.At(100, 360), {5, 5, 8}, 8)) << "the backdrop beside the panel";
  const Text endTitle = ReadText(end, {271, 114, 1008, 250});
  EXPECT_GE(endTitle.height, 40);
  EXPECT_GE(endTitle.contrast, 4.5);
  const Text credits = ReadText(end, {271, 338, 1008, 524});
  EXPECT_GE(credits.contrast, 4.5);
  EXPECT_GE(credits.height, 60) << "three lines of credits";
  for (const Area button : {Area{282, 533, 614, 605}, Area{666, 533, 998, 605}}) {
    const Text label = ReadText(end, button);
    EXPECT_GE(label.height, 16);
    EXPECT_GE(label.contrast, 4.5);
  }

  // The sound: the master bus never reaches full scale, no half second of play is silent, and the
  // player's steps stand out of the room's bed while it walks.
  ASSERT_FALSE(run.samples.empty());
  const int ceiling = static_cast<int>(std::lround(Engine::SoundMixer::kCeiling * 32767.0f)) + 1;
  EXPECT_LE(run.Peak(0, 1e9), ceiling);
  const double play = TimeOf(log, "AmbientMusic - On Start Game");
  const double out = TimeOf(log, "AmbientMusic - On Stop Game", play);
  ASSERT_GT(play, 0) << log;
  ASSERT_GT(out, play) << log;
  for (double t = play; t + 0.5 < out; t += 0.5) EXPECT_GT(run.Rms(t, t + 0.5), 150.0) << "silent at " << t << " s";
  const double walking = TimeOf(log, "walkthrough: north through the archway");
  const double standing = TimeOf(log, "walkthrough: reading the note");
  ASSERT_GT(walking, 0) << log;
  ASSERT_GT(standing, walking + 2.5) << log;
  const int still = run.Peak(standing + 0.2, standing + 0.9);
  EXPECT_GT(run.Peak(walking + 0.5, walking + 2.5), 2 * still)
      << "footsteps while walking north, none while reading the note";
  // Each thing the player works on answers with its sound, well above the room (standing still).
  struct Heard {
    const char* line;
    const char* sound;
  };
  for (const Heard heard : {Heard{"walkthrough: opening the drawer", "the drawer sliding"},
                            Heard{"walkthrough: taking the fuse", "the pick-up"},
                            Heard{"walkthrough: opening the door", "the door"},
                            Heard{"walkthrough: dropping the fuse", "the drop and the fuse box taking power"},
                            Heard{"walkthrough: opening the gate", "the gate"},
                            Heard{"End of game: the credits roll", "the credits music"}}) {
    const double at = TimeOf(log, heard.line);
    ASSERT_GT(at, 0) << heard.line;
    EXPECT_GT(run.Peak(at, at + 1.5), 3 * still) << heard.sound << " at " << at << " s";
  }
}

// Frames of the caught walkthrough on Hard: just before the guard sees the player, in the chase,
// and the game-over screen after its fade.
constexpr int kBeforeChase = 1290, kChase = 1345, kGameOver = 2100;

TEST(DemoScreens, a_lost_game_shows_the_chase_on_red_edges_and_a_readable_game_over_screen) {
  const Played run("caught-on-hard.txt", {kBeforeChase, kChase, kGameOver}, false);
  const std::string& log = run.log;
  const double chase = TimeOf(log, "Music: playlist 'Chase' plays");
  ASSERT_GT(chase, 0) << log;
  ASSERT_LT(Seconds(kBeforeChase), chase) << log;
  ASSERT_GT(Seconds(kChase), chase + 0.4) << log;
  ASSERT_LT(Seconds(kChase), TimeOf(log, "AmbientMusic - On Stop Game", chase)) << log;
  ASSERT_GT(Seconds(kGameOver), TimeOf(log, "Game over: You did not make it out") + 2) << log;
  ASSERT_LT(Seconds(kGameOver), TimeOf(log, "Loaded scene is Menu", chase)) << log;

  // The edges of the view redden for the chase.
  const Picture before(run.Shot(kBeforeChase));
  const Picture during(run.Shot(kChase));
  for (const Area edge : {Area{0, 0, 1280, 60}, Area{0, 0, 60, 720}, Area{1220, 0, 1280, 720}}) {
    EXPECT_GT(Redness(during, edge), Redness(before, edge) + 30)
        << edge.x0 << "," << edge.y0 << ": " << Redness(before, edge) << " then " << Redness(during, edge);
  }

  // The game-over screen: its dark red panel, its title and subtitle and the two buttons, readable.
  const Picture over(run.Shot(kGameOver));
  const Text overTitle = ReadText(over, {318, 239, 962, 346});
  EXPECT_GE(overTitle.height, 40);
  EXPECT_GE(overTitle.contrast, 4.5);
  const Text subtitle = ReadText(over, {318, 346, 962, 420});
  EXPECT_GE(subtitle.height, 16);
  EXPECT_GE(subtitle.contrast, 4.5);
  for (const Area button : {Area{282, 533, 614, 605}, Area{666, 533, 998, 605}}) {
    const Text label = ReadText(over, button);
    EXPECT_GE(label.height, 16);
    EXPECT_GE(label.contrast, 4.5);
  }
}

}  // namespace
}  // namespace brask::app
