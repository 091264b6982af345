/*
 * Writes small level folders to disk and runs the level check over them, expecting either an empty
 * problem list or given pieces of text somewhere in it. Most cases start from one default level,
 * held as a map of relative path to text, overlay a few files and write the whole map out before
 * the folder is read. Later tests go through Main with the check command to pin the exit status
 * and the stream used: problems found in the level go to stdout with status 1, refused arguments
 * to stderr with status 2. The bundled levels are read in place from the source folder.
 */
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PlayOutput.h"
#include "app/LevelCheck.h"
#include "app/PlayCommand.h"
#include "support/TempFolder.h"

namespace brask::app {
namespace {

namespace fs = std::filesystem;
using Output = brask::testing::PlayOutput;

const std::string kDemo = std::string(BRASK_SOURCE_DIR) + "/levels/demo";

// The smallest PNG there is: one opaque pixel.
const std::string kOnePixelPng = [] {
  // Unsigned, because a value above 0x7f in a braced list does not fit a signed char and would not
  // compile.
  const unsigned char bytes[] = {0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48,
                                 0x44, 0x52, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00,
                                 0x00, 0x1f, 0x15, 0xc4, 0x89, 0x00, 0x00, 0x00, 0x0b, 0x49, 0x44, 0x41, 0x54, 0x78,
                                 0xda, 0x63, 0xf8, 0x0f, 0x04, 0x00, 0x09, 0xfb, 0x03, 0xfd, 0x68, 0xfa, 0x1c, 0xcc,
                                 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
  // The length is passed explicitly: the data holds zero bytes, and a string built from the
  // pointer alone would end at the first of them.
  return std::string(reinterpret_cast<const char*>(bytes), sizeof bytes);
}();

// A level written into a temporary folder: a manifest with one sound group and one playlist,
// two languages, one sprite picture, and the files a case adds or replaces.
struct CheckFixture {
  // Lives as long as the fixture, so a test can hand its path to Main after Run has returned.
  Engine::Testing::TempFolder folder;
  // Keys are paths relative to the level folder. The key 'only_en' is missing from the Spanish
  // table on purpose; it becomes a problem once a scene names it, so the default level still
  // checks without one.
  std::map<std::string, std::string> files = {
      {"level.json",
       R"({"name": "Check", "scenes": [{"name": "Main", "file": "scenes/Main.json"}],
           "audio": {"buses": [{"name": "SFX"}],
                     "groups": [{"name": "Beep", "bus": "SFX", "variations": [{"clip": "assets/Beep.json"}]}],
                     "playlists": [{"name": "Tune", "songs": [{"clip": "assets/Beep.json"}]}]}})"},
      {"assets/Beep.json", R"({"type": "AudioClip", "length": 0.5})"},
      {"localization/languages.json",
       R"({"languages": [{"name": "English", "code": "en"}, {"name": "Spanish", "code": "es"}]})"},
      {"localization/en.json", R"({"hello": "Hello", "only_en": "Only English"})"},
      {"localization/es.json", R"({"hello": "Hola"})"},
      {"sprites/Dot.png", kOnePixelPng},
      {"scenes/Main.json", R"({"objects": [{"name": "Plain"}]})"},
  };

  // Overlays the changes on the map, writes every file and checks the result. Changes stay in the
  // map, so a second call on the same fixture starts from the level the first one left. A change
  // can add or replace a file but not remove one.
  LevelCheckReport Run(const std::map<std::string, std::string>& changes) {
    for (const auto& [path, text] : changes) files[path] = text;
    for (const auto& [path, text] : files) {
      // A file at the top, such as level.json, has the level folder itself as its parent; folders
      // that already exist are left alone.
      fs::create_directories((folder.Path() / path).parent_path());
      // The stream is a temporary, so the file is flushed and closed at the end of this statement,
      // before the check reads it. Binary mode keeps the picture's bytes unchanged.
      std::ofstream(folder.Path() / path, std::ios::binary) << text;
    }
    return CheckLevel(folder.Path());
  }
};

// Ends each problem with a newline, which gives one text to search and to print when an
// expectation fails. An empty list gives an empty text.
std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) text += line + "\n";
  return text;
}

TEST(LevelCheck, a_level_whose_names_all_exist_has_no_problems) {
  CheckFixture level;
  const LevelCheckReport report = level.Run({{"scenes/Main.json", R"({"objects": [{"name": "Ui", "components": [
      {"type": "Image", "sprite": "Dot"},
      {"type": "LocalizedText", "term": "hello"},
      {"type": "PlaySoundOnDrop", "audioName": "Beep"},
      {"type": "PlaylistController", "startPlaylistName": "Tune"}]}]})"}});
  EXPECT_TRUE(report.problems.empty()) << Joined(report.problems);
  EXPECT_EQ(report.scenes, 1);
  EXPECT_EQ(report.assets, 1);
  EXPECT_EQ(report.languages, 2);
  // One name from each component above: Dot, hello, Beep and Tune. Counting them shows that the
  // lookups took place, which an empty problem list alone would not.
  EXPECT_EQ(report.names, 4);
}

struct CheckCase {
  // Becomes the end of the test's name, so it has to be unique and made of letters, digits and
  // underscores.
  const char* name;
  std::map<std::string, std::string> files;
  std::vector<std::string> problems;  // each must appear, as a part of one line
};
class LevelCheckFinds : public ::testing::TestWithParam<CheckCase> {};

TEST_P(LevelCheckFinds, each_problem_of_the_level_data_on_a_line_that_says_where) {
  CheckFixture level;
  const LevelCheckReport report = level.Run(GetParam().files);
  const std::string text = Joined(report.problems);
  // Searches the joined report, so pieces of one case may match on different lines and in any
  // order, and further problems do not fail it. EXPECT goes on after a miss, so one run shows each
  // missing piece.
  for (const auto& problem : GetParam().problems) EXPECT_NE(text.find(problem), std::string::npos) << text;
}

// Each case changes just enough of the default level to cause its problem. With 'only_en' the
// English table has the text and the Spanish one lacks it, so the line lists es; 'nope' is in
// neither, so it lists en, es. The sprite 'Ghost' is used by objects A, B and C: A is spelled out
// and the other two become "2 more places".
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelCheckFinds,
    ::testing::Values(
        CheckCase{"unknown_component_type_and_field",
                  {{"scenes/Main.json",
                    R"({"objects": [{"name": "A", "components": [{"type": "NoSuchThing"}, {"type": "Image", "colour": 1}]}]})"}},
                  {"scenes/Main.json: object 'A'", "NoSuchThing", "unknown field 'colour'"}},
        CheckCase{"reference_that_finds_nothing",
                  {{"scenes/Main.json",
                    R"({"objects": [{"name": "A", "components": [{"type": "LocalizedText", "target": {"path": "Nowhere"}}]}]})"}},
                  {"scenes/Main.json: object 'A', component 'LocalizedText', field 'target'", "Nowhere"}},
        CheckCase{"missing_sound_group_playlist_and_sprite",
                  {{"scenes/Main.json", R"({"objects": [{"name": "A", "components": [
                      {"type": "PlaySoundOnDrop", "audioName": "Boop"},
                      {"type": "PlaylistController", "startPlaylistName": "Song"},
                      {"type": "Image", "sprite": "Ghost"}]}]})"}},
                  {"sound group 'Boop' is not among the sound groups",
                   "component 'PlaySoundOnDrop', field 'audioName'", "playlist 'Song' is not among the playlists",
                   "sprite 'Ghost' has no picture (sprites/Ghost.png is missing)"}},
        // A name the type looks up by itself counts wherever the type is used.
        CheckCase{"sound_group_a_type_plays_by_itself",
                  {{"scenes/Main.json", R"({"objects": [{"name": "Hands", "components": [{"type": "ItemsGrabber"}]}]})"}},
                  {"sound group 'GrabItemDefault' is not among the sound groups", "object 'Hands', component 'ItemsGrabber'"}},
        CheckCase{"key_missing_in_one_language_and_in_every_one",
                  {{"scenes/Main.json", R"({"objects": [{"name": "A", "components": [{"type": "LocalizedText", "term": "only_en"}]},
                                                        {"name": "B", "components": [{"type": "LocalizedText", "term": "nope"}]}]})"}},
                  {"localization key 'only_en' has no text in es (localization/es.json)",
                   "localization key 'nope' has no text in en, es"}},
        // One place is named, the rest counted: a long level still reads in a screen.
        CheckCase{"a_name_missing_in_many_places_is_one_line",
                  {{"scenes/Main.json", R"({"objects": [{"name": "A", "components": [{"type": "Image", "sprite": "Ghost"}]},
                                                        {"name": "B", "components": [{"type": "Image", "sprite": "Ghost"}]},
                                                        {"name": "C", "components": [{"type": "Image", "sprite": "Ghost"}]}]})"}},
                  {"named by scenes/Main.json: object 'A', component 'Image', field 'sprite' and 2 more places"}},
        CheckCase{"a_picture_that_is_no_png",
                  {{"sprites/Dot.png", "not a picture"},
                   {"scenes/Main.json", R"({"objects": [{"name": "A", "components": [{"type": "Image", "sprite": "Dot"}]}]})"}},
                  {"sprite 'Dot' has no usable picture (sprites/Dot.png"}},
        // Files no scene names are read too: a template, a data asset and a clip with no sound file.
        CheckCase{"files_no_scene_names",
                  {{"prefabs/Lamp.json", R"({"name": "Lamp", "components": [{"type": "Lamp"}]})"},
                   {"assets/Click.json", R"({"type": "AudioClip", "file": "sounds/click.wav"})"},
                   {"assets/Broken.json", "{\"type\": "}},
                  {"prefabs/Lamp.json", "'Lamp'", "assets/Click.json", "sounds/click.wav", "assets/Broken.json"}},
        CheckCase{"malformed_manifest", {{"level.json", "{"}}, {"level.json"}}),
    [](const ::testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

TEST(LevelCheck, every_bundled_level_passes_its_check) {
  for (const auto& entry : fs::directory_iterator(fs::path(BRASK_SOURCE_DIR) / "levels")) {
    // Loose files beside the level folders are not levels.
    if (!entry.is_directory()) continue;
    const LevelCheckReport report = CheckLevel(entry.path());
    EXPECT_TRUE(report.problems.empty()) << entry.path() << ":\n" << Joined(report.problems);
    // Guards against a check that reports no problems because it looked nothing up.
    EXPECT_GT(report.names, 0) << entry.path();
  }
}

TEST(LevelCheck, a_level_finds_the_templates_sprites_and_texts_of_its_shared_folder_and_names_an_unusable_one) {
  Engine::Testing::TempFolder root;
  // Paths are relative to the root, which holds 'common' and 'level' side by side. The level's
  // "shared" entry 'common' therefore names a folder next to the level's own, not one inside it.
  auto write = [&](const std::string& relative, const std::string& text) {
    fs::create_directories((root.Path() / relative).parent_path());
    std::ofstream(root.Path() / relative, std::ios::binary) << text;
  };
  write("common/prefabs/Sign.json",
        R"({"name": "Sign", "components": [{"type": "Image", "sprite": "Dot"}, {"type": "Text"},
                                            {"type": "LocalizedText", "term": "hello"}]})");
  write("common/sprites/Dot.png", kOnePixelPng);
  write("common/localization/en.json", R"({"hello": "Hello"})");
  write("level/localization/languages.json", R"({"languages": [{"name": "English", "code": "en"}]})");
  // The level's own English table lacks 'hello', which the shared template needs. The check below
  // passes only if both folders' tables are read, not if one replaces the other.
  write("level/localization/en.json", R"({"title": "Title"})");
  write("level/scenes/Main.json", R"({"objects": [{"template": "prefabs/Sign.json"},
      {"name": "Title", "components": [{"type": "Text"}, {"type": "LocalizedText", "term": "title"}]}]})");
  write("level/level.json",
        R"({"name": "Level", "shared": ["common"], "scenes": [{"name": "Main", "file": "scenes/Main.json"}]})");
  const LevelCheckReport good = CheckLevel(root.Path() / "level");
  EXPECT_TRUE(good.problems.empty()) << Joined(good.problems);
  // Dot and hello come from the shared template, title from the level's scene.
  EXPECT_EQ(good.names, 3);

  // The same level, now sharing a folder that does not exist. Besides the bad entry itself, the
  // scene's template can no longer be found, so both are expected in the report.
  write("level/level.json",
        R"({"name": "Level", "shared": ["gone"], "scenes": [{"name": "Main", "file": "scenes/Main.json"}]})");
  const std::string bad = Joined(CheckLevel(root.Path() / "level").problems);
  EXPECT_NE(bad.find("'shared': there is no level folder 'gone'"), std::string::npos) << bad;
  EXPECT_NE(bad.find("prefabs/Sign.json"), std::string::npos) << bad;
}

TEST(LevelCheckCommand, reports_on_stdout_and_fails_on_a_problem_and_passes_without_one) {
  CheckFixture level;
  // Called for the files it writes; the report is dropped because Main runs its own check on the
  // folder.
  level.Run({{"scenes/Main.json", R"({"objects": [{"name": "A", "components": [{"type": "Image", "sprite": "Ghost"}]}]})"}});
  Output bad;
  EXPECT_EQ(Main({"check", "--level", level.folder.Path().string()}, bad.out, bad.err), 1);
  EXPECT_NE(bad.Out().find("sprite 'Ghost' has no picture"), std::string::npos) << bad.Out();
  // Pins the singular: one problem must not read "1 problems".
  EXPECT_NE(bad.Out().find(": 1 problem\n"), std::string::npos) << bad.Out();

  // Replaces just the scene, so the rest of the level is the same in both halves and the sprite's
  // name alone turns status 1 into 0.
  level.Run({{"scenes/Main.json", R"({"objects": [{"name": "A", "components": [{"type": "Image", "sprite": "Dot"}]}]})"}});
  Output good;
  EXPECT_EQ(Main({"check", "--level", level.folder.Path().string()}, good.out, good.err), 0);
  EXPECT_NE(good.Out().find(": no problems\n"), std::string::npos) << good.Out();
  EXPECT_EQ(good.Err(), "");
}

struct BadCheckArgs {
  std::vector<std::string> args;
  // 2 when the command line itself is refused, 1 when it is well formed but the level folder is
  // not there.
  int status;
  std::string message;
};
class LevelCheckArguments : public ::testing::TestWithParam<BadCheckArgs> {};

TEST_P(LevelCheckArguments, are_refused_with_a_clear_message) {
  Output o;
  EXPECT_EQ(Main(GetParam().args, o.out, o.err), GetParam().status);
  EXPECT_NE(o.Err().find(GetParam().message), std::string::npos) << o.Err();
}
// The values 'a' and 'b' need not exist as folders: those command lines are refused with status 2,
// while a missing folder gives 1, as the last case shows.
INSTANTIATE_TEST_SUITE_P(
    Variants, LevelCheckArguments,
    ::testing::Values(BadCheckArgs{{"check"}, 2, "--level is required"},
                      BadCheckArgs{{"check", "--level"}, 2, "--level needs a value"},
                      BadCheckArgs{{"check", "--level", "a", "--level", "b"}, 2, "--level is given twice"},
                      BadCheckArgs{{"check", "--level", "a", "--frames", "3"}, 2, "unknown argument '--frames'"},
                      BadCheckArgs{{"check", "--level", "/no/such/level"}, 1, "level folder '/no/such/level' does not exist"}));

}  // namespace
}  // namespace brask::app
