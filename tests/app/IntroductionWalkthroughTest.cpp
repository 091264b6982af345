// The demo's introduction through the real cutscene manager, played by the two walkthroughs: one
// skips it with the overlay's button once it has faded in, the other watches it to its end.
#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "app/PlayCommand.h"
#include "support/TempFolder.h"

namespace brask::app {
namespace {

const std::string kLevel = std::string(BRASK_SOURCE_DIR) + "/levels/demo";
const std::string kFirstLine = "Subtitle: A cold night. The guard walks his rounds.";
const std::string kSecondLine = "Subtitle: Find the fuse and get out before he finds you.";
const std::string kObjective = "Transition title: Find a way out";

struct Walkthrough {
  std::string out, err;
  int code = -1;

  explicit Walkthrough(const std::string& walkthrough) {
    Engine::Testing::TempFolder data;
    std::FILE* o = std::tmpfile();
    std::FILE* e = std::tmpfile();
    code = Main({"play", "--level", kLevel, "--script", kLevel + "/walkthroughs/" + walkthrough, "--data-dir",
                 data.Path().string()},
                o, e);
    out = Read(o);
    err = Read(e);
  }
  static std::string Read(std::FILE* f) {
    std::fflush(f);
    std::rewind(f);
    std::string text;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) text.append(buffer, n);
    std::fclose(f);
    return text;
  }
  size_t At(const std::string& text) const { return out.find(text); }
  // The seconds stamped on the first line holding `text`.
  double Seconds(const std::string& text) const {
    const size_t at = out.rfind('[', At(text));
    return std::stod(out.substr(at + 1));
  }
};

TEST(IntroductionWalkthrough, skipping_starts_the_game_before_the_second_subtitle) {
  const Walkthrough run("intro-skipped.txt");
  ASSERT_EQ(run.code, 0) << run.err;
  ASSERT_NE(run.At("Show View after Tween Skip"), std::string::npos) << run.out;
  ASSERT_NE(run.At(kFirstLine), std::string::npos) << run.out;
  ASSERT_NE(run.At("walkthrough: skipping the introduction"), std::string::npos) << run.out;
  ASSERT_NE(run.At(kObjective), std::string::npos) << run.out;
  EXPECT_LT(run.At("Show View after Tween Skip"), run.At("walkthrough: skipping the introduction"));
  EXPECT_LT(run.At("walkthrough: skipping the introduction"), run.At("Hide View Skip"));
  EXPECT_EQ(run.At(kSecondLine), std::string::npos) << run.out;
  // The transition covers the last half second after the skip and a further 0.75 s.
  EXPECT_LT(run.Seconds(kObjective) - run.Seconds("walkthrough: skipping the introduction"), 1.5);
  EXPECT_EQ(run.err.find(" error:"), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find(" warning:"), std::string::npos) << run.err;
}

TEST(IntroductionWalkthrough, watching_shows_both_subtitles_then_the_objective) {
  const Walkthrough run("intro-watched.txt");
  ASSERT_EQ(run.code, 0) << run.err;
  ASSERT_NE(run.At(kFirstLine), std::string::npos) << run.out;
  ASSERT_NE(run.At(kSecondLine), std::string::npos) << run.out;
  ASSERT_NE(run.At(kObjective), std::string::npos) << run.out;
  EXPECT_LT(run.At(kFirstLine), run.At(kSecondLine));
  EXPECT_LT(run.At(kSecondLine), run.At(kObjective));
  // The 9 s sequence starts with the game; its wait ends 2 s before its end.
  EXPECT_GT(run.Seconds(kObjective) - run.Seconds("walkthrough: pressing Play in the play menu"), 7.0);
  EXPECT_EQ(run.err.find(" error:"), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find(" warning:"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace brask::app
