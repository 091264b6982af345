// The hints walkthrough played twice by `brask play` on one data folder: the first run opens the
// hints screen during play, which pauses the game, unlocks the fuse box's description and closes
// the screen; the second run's screen shows that description unlocked as it opens.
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

// The run's log from the first line that holds `from` up to the first that holds `to`.
std::string Between(const std::string& log, const std::string& from, const std::string& to) {
  const size_t at = log.find(from);
  if (at == std::string::npos) return {};
  const size_t end = log.find(to, at);
  return log.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

TEST(HintsWalkthrough, the_second_run_opens_on_the_description_the_first_unlocked) {
  Engine::Testing::TempFolder data;
  // The screen's own steps are debug lines.
  const std::vector<std::string> args{"play", "--level", kLevel, "--script", kLevel + "/walkthroughs/hints-read-back.txt",
                                      "--data-dir", data.Path().string(), "--log", "debug"};
  std::string logs[2];
  std::string errors[2];
  for (int run = 0; run < 2; ++run) {
    Output o;
    ASSERT_EQ(Main(args, o.out, o.err), 0) << Output::Read(o.err);
    logs[run] = Output::Read(o.out);
    errors[run] = Output::Read(o.err);
  }
  EXPECT_EQ(errors[0], "");
  const std::string opened1 = Between(logs[0], "walkthrough: opening the hints", "walkthrough: unlocking");
  EXPECT_NE(opened1.find("OpenHintsView!"), std::string::npos) << logs[0];
  EXPECT_NE(opened1.find("Show hints view!"), std::string::npos) << logs[0];
  EXPECT_NE(opened1.find("Selected Puzle is puzle_fusebox"), std::string::npos) << logs[0];
  EXPECT_NE(opened1.find("Description: locked"), std::string::npos) << logs[0];
  EXPECT_NE(logs[0].find("walkthrough: the hints are closed"), std::string::npos);

  // The second run's press finds the unlock button gone: the only complaint is about that button.
  const std::string opened2 = Between(logs[1], "walkthrough: opening the hints", "walkthrough: unlocking");
  EXPECT_NE(opened2.find("Description: unlocked"), std::string::npos) << logs[1];
  EXPECT_EQ(opened2.find("Description: locked"), std::string::npos) << logs[1];
  EXPECT_NE(errors[1].find("CanvasRoot/Hints/PuzlePane/Description/Unlock"), std::string::npos) << errors[1];
}

}  // namespace
}  // namespace brask::app
