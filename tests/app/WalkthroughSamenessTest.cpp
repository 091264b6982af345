// Every walkthrough of the demo, played twice by `brask play` on fresh data folders, reaches the
// ending its "# ends on:" comment names and writes the same log both times.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DemoSceneTest.h"
#include "PlayOutput.h"
#include "app/PlayCommand.h"
#include "support/TempFolder.h"

namespace {

std::vector<std::string> Walkthroughs() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(brask::testing::DemoSceneTest::DemoFolder() + "/walkthroughs"))
    if (entry.path().extension() == ".txt") names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// The text after `key` on the walkthrough's comment line that starts with it; empty when none does.
std::string Comment(const std::string& walkthrough, const std::string& key) {
  std::ifstream file(brask::testing::DemoSceneTest::DemoFolder() + "/walkthroughs/" + walkthrough);
  for (std::string line; std::getline(file, line);)
    if (line.rfind(key, 0) == 0) return line.substr(key.size());
  return {};
}

// What a `brask play` run writes to its standard output.
std::string PlayOnce(const std::string& walkthrough) {
  Engine::Testing::TempFolder data;
  const std::string level = brask::testing::DemoSceneTest::DemoFolder();
  std::vector<std::string> args{"play", "--level", level, "--script", level + "/walkthroughs/" + walkthrough,
                                "--data-dir", data.Path().string()};
  if (const std::string frames = Comment(walkthrough, "# frames: "); !frames.empty()) {
    args.push_back("--frames");
    args.push_back(frames);
  }
  brask::testing::PlayOutput output;
  const int code = brask::app::Main(args, output.out, output.err);
  const std::string text = output.Out();
  EXPECT_EQ(code, 0) << walkthrough;
  return text;
}

class WalkthroughSameness : public ::testing::TestWithParam<std::string> {};

TEST_P(WalkthroughSameness, reaches_its_ending_and_two_runs_write_the_same_log) {
  const std::string ending = Comment(GetParam(), "# ends on: ");
  ASSERT_FALSE(ending.empty()) << "a walkthrough names its ending";
  const std::string first = PlayOnce(GetParam());
  EXPECT_NE(first.find(ending), std::string::npos) << first;
  EXPECT_EQ(first, PlayOnce(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Demo, WalkthroughSameness, ::testing::ValuesIn(Walkthroughs()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           std::string name = info.param.substr(0, info.param.size() - 4);
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

}  // namespace
