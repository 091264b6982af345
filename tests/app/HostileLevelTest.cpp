// Hostile variants of a small level, one case each: the run never crashes or hangs, and the
// developer log (or the command's error) says what was wrong with which file.
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "app/PlayCommand.h"
#include "support/TempFolder.h"

namespace brask::app {
namespace {

namespace fs = std::filesystem;

// Collects what was written through the same stream: the flush pushes out text still buffered, and
// the rewind goes back to the start, as a stream must be flushed or repositioned between writing
// and reading. It needs a non-null stream open for both, as tmpfile gives.
std::string ReadAll(std::FILE* f) {
  std::fflush(f);
  std::rewind(f);
  std::string text;
  char buffer[4096];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) text.append(buffer, n);
  return text;
}

// The brackets balance, so depth is the only thing wrong with the text: Nested(3) is "[[[]]]". The
// depth must not be negative, since the cast would turn it into a huge length.
std::string Nested(int depth) { return std::string(static_cast<size_t>(depth), '[') + std::string(static_cast<size_t>(depth), ']'); }

// 25 templates, each holding two copies of the next: 2^25 objects if nothing bounded them.
std::map<std::string, std::string> DoublingTemplates() {
  std::map<std::string, std::string> files;
  // T0 to T23 each refer twice to the next file and T24 is the leaf, so full expansion gives 1 + 2
  // + 4 + ... + 2^24 = 33,554,431 objects from 25 tiny files. Doubled braces in the formatted text
  // come out as single ones; the leaf's text is not formatted, so its braces stay single.
  for (int i = 0; i < 25; ++i)
    files[fmt::format("prefabs/T{}.json", i)] =
        i == 24 ? R"({"name": "Leaf"})"
                : fmt::format(R"({{"name": "T{0}", "children": [{{"template": "prefabs/T{1}.json"}}, {{"template": "prefabs/T{1}.json"}}]}})",
                              i, i + 1);
  files["scenes/Main.json"] = R"({"objects": [{"template": "prefabs/T0.json"}]})";
  return files;
}

// The cases below fill this by position, so the order of the fields matters.
struct HostileCase {
  // Also becomes the generated test's name, so it must be unique and hold only letters, digits and
  // underscores.
  const char* name;
  std::map<std::string, std::string> files;  // level-relative path -> text, over the plain level
  // Makes what plain text files cannot express, such as links, folders and FIFOs; may be empty.
  std::function<void(const fs::path& level)> setup;
  int status;           // of `brask play`
  std::string message;  // a part of what the run writes
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of a dump
// of the struct's bytes.
void PrintTo(const HostileCase& c, std::ostream* os) { *os << c.name; }

class HostileLevelTest : public testing::TestWithParam<HostileCase> {};

TEST_P(HostileLevelTest, is_refused_or_skipped_with_a_line_naming_the_file_and_never_crashes) {
  const HostileCase& c = GetParam();
  Engine::Testing::TempFolder level;
  Engine::Testing::TempFolder data;
  std::map<std::string, std::string> files = {
      {"level.json", R"({"name": "Hostile", "scenes": [{"name": "Main", "file": "scenes/Main.json"}]})"},
      {"scenes/Main.json", R"({"objects": [{"name": "Plain"}]})"},
  };
  // A path already in the plain level is replaced, a new one is added, so each case states only
  // what differs.
  for (const auto& [path, text] : c.files) files[path] = text;
  for (const auto& [path, text] : files) {
    // Binary mode keeps the text byte for byte, and the temporary stream closes at the end of its
    // statement, so each file is complete before the run reads it.
    fs::create_directories((level.Path() / path).parent_path());
    std::ofstream(level.Path() / path, std::ios::binary) << text;
  }
  // Runs once the files are written and before the game starts; calling an empty std::function
  // would throw.
  if (c.setup) c.setup(level.Path());

  std::FILE* out = std::tmpfile();
  std::FILE* err = std::tmpfile();
  // Three frames bound a run that does start, and a fresh data folder keeps one case's saved data
  // from reaching another.
  const int status = Main({"play", "--level", level.Path().string(), "--frames", "3", "--data-dir", data.Path().string()},
                          out, err);
  // The message may land on either stream, so both are searched as one text; they must be read
  // before closing, which deletes temporary files.
  const std::string text = ReadAll(out) + ReadAll(err);
  std::fclose(out);
  std::fclose(err);
  EXPECT_EQ(status, c.status) << text;
  EXPECT_NE(text.find(c.message), std::string::npos) << text;
}

// Only the broken manifest expects status 1; the other cases expect 0 along with their message.
// Positions in messages are line:column counted from 1: in the second line of the "Far" scene, two
// spaces and the text up to "[" fill columns 1 to 31, so 1e400 starts at 2:32.
INSTANTIATE_TEST_SUITE_P(
    Variants, HostileLevelTest,
    testing::Values(
        HostileCase{"deeply_nested_manifest",
                    {{"level.json", R"({"name": "Hostile", "scenes": [{"name": "Main", "file": "scenes/Main.json"}], "audio": )" +
                                        Nested(60000) + "}"}},
                    {}, 1, "level.json: objects and arrays nest deeper than 256 levels"},
        HostileCase{"deeply_nested_scene",
                    {{"scenes/Main.json", R"({"objects": [{"name": "Deep", "position": )" + Nested(1000) + "}]}"}},
                    {}, 0, "Scene 'Main' failed to load: scenes/Main.json: objects and arrays nest deeper than 256 levels"},
        HostileCase{"number_out_of_range",
                    {{"scenes/Main.json", "{\"objects\": [\n  {\"name\": \"Far\", \"position\": [1e400, 0, 0]}]}"}},
                    {}, 0, "scenes/Main.json:2:32: malformed JSON: the number 1e400 is out of range"},
        HostileCase{"number_out_of_range_in_the_ads_settings",
                    {{"ads.json", R"({"adSeconds": 1e400})"}},
                    {}, 0, "ads.json:1:15: malformed JSON: the number 1e400 is out of range"},
        HostileCase{"templates_that_multiply", DoublingTemplates(), {}, 0,
                    "one load may build at most 50000 objects"},
        HostileCase{"component_type_that_is_not_a_name",
                    {{"scenes/Main.json", R"({"objects": [{"name": "Odd", "components": [{"type": 5}]}]})"}},
                    {}, 0, "components[0]: \"type\" is a number, not a type name; skipped"},
        HostileCase{"template_linked_out_of_the_level",
                    {{"scenes/Main.json", R"({"objects": [{"template": "prefabs/ui/CanvasRoot.json"}]})"}},
                    [](const fs::path& level) {
                      fs::create_directories(level / "prefabs/ui");
                      // The template's path as written stays inside the level; only following the
                      // link leads out, so a check of the text alone would miss it.
                      fs::create_symlink("/etc/passwd", level / "prefabs/ui/CanvasRoot.json");
                    },
                    0, "prefabs/ui/CanvasRoot.json: leads outside the level folder (through a symbolic link); refused"},
        HostileCase{"folder_where_the_scene_file_should_be", {{"level.json", R"({"name": "Hostile", "scenes": [{"name": "Main", "file": "scenes/Room"}]})"}},
                    [](const fs::path& level) { fs::create_directories(level / "scenes/Room"); }, 0,
                    "scenes/Room: is a folder, not a file"},
        HostileCase{"fifo_where_a_template_should_be",
                    {{"scenes/Main.json", R"({"objects": [{"template": "prefabs/Pipe.json"}]})"}},
                    [](const fs::path& level) {
                      fs::create_directories(level / "prefabs");
                      // Opening a FIFO for reading normally blocks until a writer appears, and
                      // none does here, so the run has to recognise the file's kind first. Mode
                      // 0600 lets the owner read it, which keeps permissions from being the reason
                      // for refusal.
                      ASSERT_EQ(mkfifo((level / "prefabs/Pipe.json").c_str(), 0600), 0);
                    },
                    0, "prefabs/Pipe.json: is not a regular file (a FIFO, socket or device)"},
        HostileCase{"service_that_cannot_be_injected",
                    {{"scenes/Main.json", R"({"objects": [
                        {"name": "Context", "components": [{"type": "SceneContext"}]},
                        {"name": "Ads", "components": [{"type": "MASAdsService"}]}]})"}},
                    {}, 0,
                    "Injecting MASAdsService on 'Ads': No binding for IGameRestarter in context 'Main'; it stays "
                    "disabled and does not start"}),
    [](const testing::TestParamInfo<HostileCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace brask::app
