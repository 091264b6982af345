#pragma once
// Checks a level folder without playing it. Every scene, template and data asset file of the
// folder is read (nothing wakes), and each line the reading writes on the developer log is a
// problem: unknown component types and fields, references that find nothing, files that do not
// load (clips among them). Then every name the data gives to a thing looked up by name at play is
// looked up: sound groups and playlists in the level's audio section, sprites in its sprites
// folder (a PNG that decodes), localization keys in every language's table; and the font the
// texts draw with must be there. `brask play` only warns about these and goes on.
#include <filesystem>
#include <string>
#include <vector>

namespace brask::app {

struct LevelCheckReport {
  std::vector<std::string> problems;  // one line each, in the order found, none twice
  int scenes = 0;
  int templates = 0;
  int assets = 0;
  int languages = 0;
  int names = 0;  // distinct names looked up
};

LevelCheckReport CheckLevel(const std::filesystem::path& folder);

}  // namespace brask::app
