// The settings walkthrough played twice by `brask play` on one data folder: the first run changes
// the language and the sensitivity, starts a game, lowers the music on the pause screen and leaves
// the game through it; the second starts in that language and its settings screen shows the first
// run's sensitivity and music volume before the walkthrough changes them again.
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PlayOutput.h"
#include "app/PlayCommand.h"
#include "support/TempFolder.h"

namespace brask::app {
namespace {

const std::string kLevel = std::string(BRASK_SOURCE_DIR) + "/levels/demo";

using Output = brask::testing::PlayOutput;

// The run's log lines from the first that holds `from` on.
std::string After(const std::string& log, const std::string& from) {
  const size_t at = log.find(from);
  return at == std::string::npos ? std::string() : log.substr(at);
}

TEST(SettingsWalkthrough, the_second_run_reads_back_the_language_sensitivity_and_music_the_first_chose) {
  Engine::Testing::TempFolder data;
  const std::vector<std::string> args{"play", "--level", kLevel, "--script", kLevel + "/walkthroughs/settings-read-back.txt",
                                      "--data-dir", data.Path().string()};
  std::string logs[2];
  for (std::string& log : logs) {
    Output o;
    ASSERT_EQ(Main(args, o.out, o.err), 0) << Output::Read(o.err);
    EXPECT_EQ(Output::Read(o.err), "");  // no warning or error on the way
    log = Output::Read(o.out);
  }
  const std::string opened1 = After(logs[0], "walkthrough: opening the settings");
  const std::string opened2 = After(logs[1], "walkthrough: opening the settings");
  // The first run starts in English with the default sensitivity and leaves Spanish and 75.25
  // (the slider's middle plus a quarter of its track).
  EXPECT_NE(opened1.find("Languages: language 0 (English)"), std::string::npos) << logs[0];
  EXPECT_EQ(opened1.substr(0, opened1.find("walkthrough: raising")).find("Settings: sensitivity"), std::string::npos)
      << "the default needs no update";
  EXPECT_NE(opened1.find("Languages: language 1 (Spanish)"), std::string::npos);
  EXPECT_NE(opened1.find("Settings: sensitivity 75.25"), std::string::npos);
  EXPECT_NE(After(logs[0], "Loaded scene is Game").find("Transition title: Encuentra una salida"), std::string::npos);
  EXPECT_EQ(opened1.find("Settings: music volume"), std::string::npos) << "the default needs no update";
  // The pause screen's back button ends the game and the menu scene comes back.
  const std::string left = After(logs[0], "walkthrough: leaving through the pause screen");
  ASSERT_NE(After(logs[0], "walkthrough: pausing").find("walkthrough: leaving"), std::string::npos) << logs[0];
  const size_t stopped = left.find("AmbientMusic - On Stop Game");
  ASSERT_NE(stopped, std::string::npos) << logs[0];
  EXPECT_NE(left.find("Loaded scene is Menu", stopped), std::string::npos) << logs[0];
  // The second run shows both as the screens open, before the walkthrough touches them.
  const std::string beforeChoosing = opened2.substr(0, opened2.find("walkthrough: choosing Spanish"));
  EXPECT_NE(beforeChoosing.find("Settings: sensitivity 75.25"), std::string::npos) << logs[1];
  // The pause screen's music slider lowered the volume from the middle by a quarter of its track.
  EXPECT_NE(beforeChoosing.find("Settings: music volume 0.25"), std::string::npos) << logs[1];
  const std::string languagesShown = After(opened2, "walkthrough: choosing Spanish");
  EXPECT_EQ(languagesShown.find("Languages: language"), languagesShown.find("Languages: language 1 (Spanish)"));
  EXPECT_NE(After(logs[1], "walkthrough: leaving through the pause screen").find("Loaded scene is Menu"),
            std::string::npos);
}

}  // namespace
}  // namespace brask::app
