/*
 * Runs whole command lines through Main, then looks at the exit status, the two captured streams
 * and the files a run leaves behind. Status 2 stands for a refused command line and 1 for a level
 * that cannot be opened or an output that cannot be written. Runs that play a level get a
 * temporary data folder, so preferences saved by one test do not reach another. The tests that end
 * the process or ask which libraries it has loaded do their work in a child process. The two at
 * the end call the option parser directly.
 */
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <new>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <dlfcn.h>
#include <unistd.h>

#include "PlayOutput.h"
#include "app/PlayCommand.h"
#include "platform/core/Debug.h"
#include "platform/prefs/PreferenceStore.h"
#include "support/TempFolder.h"

namespace brask::app {
namespace {

using Output = brask::testing::PlayOutput;

struct BadArgs {
  // Starts with the command word, without a program name.
  std::vector<std::string> args;
  // A part of what stderr must hold, not the whole of it.
  std::string message;
};
class PlayArguments : public ::testing::TestWithParam<BadArgs> {};

TEST_P(PlayArguments, bad_arguments_are_refused_with_a_clear_message) {
  Output o;
  EXPECT_EQ(Main(GetParam().args, o.out, o.err), 2);
  const std::string err = o.Err();
  EXPECT_NE(err.find(GetParam().message), std::string::npos) << err;
  // The usage follows the message even when the command word itself is unknown.
  EXPECT_NE(err.find("usage: brask play"), std::string::npos);
}
// The level 'x' need not exist: these are refused with status 2, while a missing level folder
// gives 1. Of the sizes, 16384x16384 breaks the limit on a side; 8192x8192 keeps to it but has
// 67108864 pixels, over the 33177600 allowed in all. "out/../out/a.wav" is spelled differently
// from "out/a.wav" but leads to the same file, so comparing the raw texts would miss the clash.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlayArguments,
    ::testing::Values(BadArgs{{"run"}, "unknown command 'run'"}, BadArgs{{"play"}, "--level is required"},
                      BadArgs{{"play", "--level"}, "--level needs a value"},
                      BadArgs{{"play", "--level", "x", "--frames", "0"}, "--frames wants a positive integer, not '0'"},
                      BadArgs{{"play", "--level", "x", "--frames", "12a"}, "not '12a'"},
                      BadArgs{{"play", "--level", "x", "--seed", "-1"}, "--seed wants a non-negative integer"},
                      BadArgs{{"play", "--level", "x", "--fast"}, "unknown argument '--fast'"},
                      BadArgs{{"play", "--level", "x", "--size", "640"}, "--size wants WIDTHxHEIGHT"},
                      BadArgs{{"play", "--level", "x", "--size", "0x480"}, "not '0x480'"},
                      BadArgs{{"play", "--level", "x", "--size", "16384x16384"},
                              "--size wants at most 8192 pixels a side and 33177600 in all (7680x4320), not '16384x16384'"},
                      BadArgs{{"play", "--level", "x", "--size", "8192x8192"}, "not '8192x8192'"},
                      BadArgs{{"play", "--level", "x", "--frames", "9", "--screenshot", "out/a.wav", "--audio-out",
                               "out/../out/a.wav"},
                              "--screenshot and --audio-out name the same file 'out/a.wav'"},
                      BadArgs{{"play", "--level", "x", "--screenshot", "a.png"}, "--screenshot needs --frames N"},
                      BadArgs{{"play", "--level", "x", "--fullscreen"}, "--fullscreen needs --window"},
                      BadArgs{{"play", "--level", "x", "--log", "verbose"}, "--log wants info or debug, not 'verbose'"},
                      BadArgs{{"play", "--level", "x", "--frames", "9", "--screenshot-at", "a.png"},
                              "--screenshot-at wants FRAME:FILE (such as 600:menu.png), not 'a.png'"},
                      BadArgs{{"play", "--level", "x", "--frames", "9", "--screenshot-at", "0:a.png"}, "not '0:a.png'"},
                      BadArgs{{"play", "--level", "x", "--frames", "9", "--screenshot-at", "5:"}, "not '5:'"},
                      BadArgs{{"play", "--level", "x", "--frames", "9", "--screenshot-at", "10:a.png"},
                              "--screenshot-at 10:a.png is past the run's last frame 9"},
                      BadArgs{{"play", "--level", "x", "--data-dir", ""}, "--data-dir needs a value, not an empty one"},
                      BadArgs{{"play", "--level", "x", "--script", ""}, "--script needs a value, not an empty one"},
                      BadArgs{{"play", "--level", "x"}, "a run without --window needs --frames N or --script FILE to end"},
                      BadArgs{{"play", "--level", "x", "--audio-out", "a.wav"}, "needs --frames N or --script FILE"}));

TEST(PlayCommand, help_prints_the_usage_and_succeeds) {
  Output o;
  // Help is what was asked for, so it goes to stdout with status 0, and the missing --level is not
  // held against it.
  EXPECT_EQ(Main({"play", "--help"}, o.out, o.err), 0);
  EXPECT_NE(o.Out().find("--frames N"), std::string::npos);
}

// Every option the parser takes is explained in the help of `brask --help`, each on a line of
// its own, and every command is listed.
TEST(PlayCommand, the_general_help_explains_every_command_and_every_option) {
  Output o;
  ASSERT_EQ(Main({"--help"}, o.out, o.err), 0);
  const std::string help = o.Out();
  for (const char* command : {"\n  play ", "\n  check ", "\n  controls ", "\n  types "})
    EXPECT_NE(help.find(command), std::string::npos) << command << "\n" << help;
  // The newline and indent tie each option to the start of its own line, and the space after it
  // keeps "--screenshot-at" from standing in for a missing "--screenshot".
  for (const char* option : {"--level", "--frames", "--seed", "--script", "--data-dir", "--ads", "--review", "--window",
                             "--size", "--fullscreen", "--screenshot", "--screenshot-at", "--audio-out", "--log"})
    EXPECT_NE(help.find(std::string("\n  ") + option + " "), std::string::npos) << option << "\n" << help;
  for (const char* usage : {"usage: brask play", "usage: brask check", "usage: brask controls"})
    EXPECT_NE(help.find(usage), std::string::npos) << usage;
}

// A run that writes to both streams, sent to one file as `2>&1` does: stdout fully buffered,
// stderr not. Lines keep the order they were written in, and none is cut by another.
TEST(PlayCommand, log_lines_on_both_streams_keep_their_order_and_stay_whole_in_one_file) {
  Engine::Testing::TempFolder data;
  Engine::Testing::TempFolder level;
  std::filesystem::create_directories(level / "scenes");
  std::ofstream(level / "level.json") << R"({"scenes": [{"file": "scenes/Start.json"}]})";
  std::ofstream(level / "scenes/Start.json") << R"({"objects": []})";
  constexpr int kSteps = 300;  // the info lines alone are more than one buffer
  {
    // The inner block closes the script, and so flushes it, before Main opens it. Each step is
    // three lines: an info line for stdout, a touch that finds no control and so warns on stderr,
    // and a wait of one.
    std::ofstream script(level / "script.txt");
    for (int i = 1; i <= kSteps; ++i) script << "log step " << i << "\ntouch Nowhere\nwait 1\n";
  }
  std::FILE* file = std::tmpfile();
  // Duplicated descriptors share one file position, so what the two streams write lands one after
  // the other. Opening the file twice would give two positions, and the streams would overwrite
  // each other.
  std::FILE* out = fdopen(dup(fileno(file)), "w");
  std::FILE* err = fdopen(dup(fileno(file)), "w");
  // Has to come before anything is written to the stream. With stderr unbuffered and stdout
  // buffered, a warning would overtake the info lines before it unless the run flushes stdout
  // first.
  std::setvbuf(err, nullptr, _IONBF, 0);
  const int status = Main({"play", "--level", level.Path().string(), "--script", (level / "script.txt").string(),
                           "--data-dir", data.Path().string()},
                          out, err);
  // Closing flushes what is still buffered, so it comes before the file is read. It closes the
  // duplicate only; the file itself stays open.
  std::fclose(out);
  std::fclose(err);
  const std::string text = brask::testing::PlayOutput::Read(file);
  std::fclose(file);
  ASSERT_EQ(status, 0) << text;

  std::vector<std::string> lines;
  // Takes each piece that ends in a newline. A cut-off last line would be left out and show up in
  // the count below.
  for (size_t at = 0, end; (end = text.find('\n', at)) != std::string::npos; at = end + 1)
    lines.push_back(text.substr(at, end - at));
  // An info line and a warning for each of the 300 steps, then the closing "ran" line: 601.
  // ASSERT, because the loop indexes by this count.
  ASSERT_EQ(lines.size(), 2u * kSteps + 1) << text.substr(0, 2000);
  for (int i = 1; i <= kSteps; ++i) {
    const std::string& info = lines[2 * (i - 1)];
    const std::string& warning = lines[2 * (i - 1) + 1];
    // Compares from after the bracket that ends the time stamp, up to the end of the line, so text
    // from another line mixed into it fails.
    EXPECT_EQ(info.substr(info.find(']') + 1), fmt::format(" script: step {}", i)) << info;
    EXPECT_EQ(warning.substr(warning.find(']') + 1),
              fmt::format(" warning: script line {}: no control at 'Nowhere' to touch", 3 * i - 1))
        << warning;
    // One lost or swapped line shifts all that follow, so the first bad step is enough to report.
    if (::testing::Test::HasFailure()) break;
  }
  EXPECT_EQ(lines.back().rfind("ran ", 0), 0u) << lines.back();
}

// The default log leaves out the developer's lines; --log debug adds them, tagged, and nothing else.
TEST(PlayCommand, the_default_log_hides_the_debug_lines_that_log_debug_shows_among_the_same_others) {
  const std::string level = std::string(BRASK_SOURCE_DIR) + "/levels/demo";
  auto run = [&](std::vector<std::string> extra) {
    // A new folder for each run: settings saved by one could otherwise change what the next one
    // logs, and the comparison below would fail for that reason.
    Engine::Testing::TempFolder data;
    std::vector<std::string> args{"play", "--level", level, "--frames", "30", "--data-dir", data.Path().string()};
    args.insert(args.end(), extra.begin(), extra.end());
    Output o;
    EXPECT_EQ(Main(args, o.out, o.err), 0) << o.Err();
    return std::make_pair(o.Out(), o.Err());
  };
  const auto [info, infoErr] = run({});
  const auto [debug, debugErr] = run({"--log", "debug"});
  // Naming the default level must give the same output as leaving the option out.
  const auto [named, namedErr] = run({"--log", "info"});
  EXPECT_EQ(info.find("Init SaveLoad Service"), std::string::npos) << info;
  EXPECT_NE(debug.find("] debug: Init SaveLoad Service\n"), std::string::npos) << debug;
  std::string withoutDebug;
  for (size_t at = 0, end; (end = debug.find('\n', at)) != std::string::npos; at = end + 1) {
    // Keeps the newline, so the lines that remain join up to exactly the text of the default run.
    const std::string line = debug.substr(at, end + 1 - at);
    // The tag counts only right after the time stamp; an ordinary line that mentions "debug:"
    // elsewhere is kept.
    if (line.find(" s] debug: ") == std::string::npos) withoutDebug += line;
  }
  EXPECT_EQ(withoutDebug, info);
  EXPECT_EQ(debugErr, infoErr);
  EXPECT_EQ(named, info);
  // A run with the debug lines leaves none shown for the next.
  EXPECT_FALSE(Engine::Debug::DebugLinesShown());
}

// A prompt kept up while the player looks at the wardrobe's door is asked for every frame; the log
// tells it once each time it shows.
TEST(PlayCommand, a_prompt_kept_up_is_logged_once_each_time_it_shows) {
  const std::string level = std::string(BRASK_SOURCE_DIR) + "/levels/demo";
  const std::string script = level + "/walkthroughs/hide-while-the-guard-passes.txt";
  struct Counts {
    size_t asked = 0;  // "Show View ItemInfo" lines
    size_t shown = 0;  // the view made visible ("ACTIVAR ItemInfo", a debug line)
  };
  auto shows = [&] {
    Engine::Testing::TempFolder data;
    Output o;
    // The debug log is needed because one of the two counted lines is a debug line.
    std::vector<std::string> args{"play", "--level", level, "--script", script, "--frames", "1030",
                                  "--data-dir", data.Path().string(), "--log", "debug"};
    EXPECT_EQ(Main(args, o.out, o.err), 0) << o.Err();
    const std::string out = o.Out();
    // The searched texts run from the end of the time stamp to the newline, so a view whose name
    // merely begins with ItemInfo is not counted.
    auto count = [&](const std::string& line) {
      size_t n = 0;
      for (size_t at = out.find(line); at != std::string::npos; at = out.find(line, at + 1)) ++n;
      return n;
    };
    return Counts{count("] Show View ItemInfo\n"), count("] debug: ACTIVAR ItemInfo\n")};
  };
  // The run looks at the wardrobe's door for some 40 frames before its end.
  const Counts seen = shows();
  // Without this, a run in which the prompt did not show at all would pass with 0 equal to 0.
  ASSERT_GT(seen.shown, 0u);
  EXPECT_EQ(seen.asked, seen.shown);
}

// The listing the level-coverage script reads: placeable components, abstract bases apart, assets.
TEST(TypesCommand, lists_each_type_a_level_file_can_name_by_kind_in_name_order) {
  Output o;
  EXPECT_EQ(Main({"types"}, o.out, o.err), 0);
  const std::string listing = o.Out();
  for (const char* line : {"component Selectable\n", "component Light\n", "base ControlsTutorial\n", "asset AudioClip\n"})
    EXPECT_NE(listing.find(line), std::string::npos) << line;
  // An abstract type is listed as a base, so it must not turn up among the components as well.
  EXPECT_EQ(listing.find("component ControlsTutorial\n"), std::string::npos) << "an abstract base cannot be placed";
  std::vector<std::string> names;
  // Takes the text between the first space and the newline: "component Light" gives "Light".
  // Leaving the kind out makes the check below one of order by name across all kinds together.
  for (size_t at = 0, end; (end = listing.find('\n', at)) != std::string::npos; at = end + 1)
    names.push_back(listing.substr(listing.find(' ', at) + 1, end - listing.find(' ', at) - 1));
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
  // An empty or nearly empty list would count as sorted too.
  EXPECT_GT(names.size(), 100u);

  Output bad;
  EXPECT_EQ(Main({"types", "--level", "x"}, bad.out, bad.err), 2);
  EXPECT_NE(bad.Err().find("unknown argument '--level'"), std::string::npos) << bad.Err();
}

TEST(PlayCommandDeathTest, an_allocation_that_fails_ends_the_run_with_a_message_and_not_an_abort) {
  // The handler ends the process, so the statement runs in a child. Calling the handler directly
  // spares the test from using up the memory. An abort would end the child by a signal and not
  // match exit code 1; the text is looked for in the child's stderr.
  EXPECT_EXIT(
      {
        InstallOutOfMemoryHandler();
        std::new_handler handler = std::get_new_handler();
        handler();  // what operator new calls when the heap is exhausted
      },
      ::testing::ExitedWithCode(1), "brask play: out of memory: the level asks for more memory than this machine has");
}

// The window's and the network's libraries (and their dozens of dependencies) cost every run its
// start-up: a headless run must not load them. The run goes in a fresh process, where nothing
// else of this test executable has loaded them.
TEST(PlayCommandDeathTest, a_headless_run_loads_neither_the_window_nor_the_network_library) {
  // Must be set before the statement below. In this style the child starts the test executable
  // afresh instead of carrying on from a fork, which would inherit libraries that earlier tests
  // had loaded.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // RTLD_NOLOAD gives a handle only for a library already in the process, so asking does not load
  // it. The inner block ends before std::exit, which does not destroy local objects, so the
  // temporary folder and the captured streams are destroyed first.
  EXPECT_EXIT(
      {
        int status = -1;
        {
          Engine::Testing::TempFolder data;
          Output o;
          status = Main({"play", "--level", std::string(BRASK_SOURCE_DIR) + "/levels/demo", "--frames", "60",
                         "--data-dir", data.Path().string()},
                        o.out, o.err);
        }
        const bool sdl = dlopen("libSDL2-2.0.so.0", RTLD_LAZY | RTLD_NOLOAD) != nullptr;
        const bool curl = dlopen("libcurl.so.4", RTLD_LAZY | RTLD_NOLOAD) != nullptr;
        std::fprintf(stderr, "status %d, SDL %s, curl %s\n", status, sdl ? "loaded" : "not loaded",
                     curl ? "loaded" : "not loaded");
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "status 0, SDL not loaded, curl not loaded");
}

TEST(PlayCommand, a_missing_level_folder_is_an_error_naming_it) {
  Output o;
  // The command line is well formed, so this is status 1 and not the 2 of a refused argument.
  EXPECT_EQ(Main({"play", "--level", "/nonexistent/level", "--frames", "1"}, o.out, o.err), 1);
  EXPECT_NE(o.Err().find("/nonexistent/level"), std::string::npos);
}

TEST(PlayCommand, a_file_given_as_level_or_a_folder_given_as_script_is_refused_before_the_run) {
  Engine::Testing::TempFolder data;
  const std::string levelFile = std::string(BRASK_SOURCE_DIR) + "/levels/demo/level.json";
  Output o;
  EXPECT_EQ(Main({"play", "--level", levelFile, "--frames", "1", "--data-dir", data.Path().string()}, o.out, o.err), 1);
  // The whole of stderr is compared, so a second message or a usage text would fail here.
  EXPECT_EQ(o.Err(), "brask play: '" + levelFile +
                         "' is not a folder: --level wants the level's folder, which holds level.json\n");
  Output folder;
  const std::string level = std::string(BRASK_SOURCE_DIR) + "/levels/demo";
  // Here the unusable path is the script's, and the status is 2, where the unusable level above
  // gives 1.
  EXPECT_EQ(Main({"play", "--level", level, "--script", level, "--data-dir", data.Path().string()}, folder.out,
                 folder.err),
            2);
  EXPECT_EQ(folder.Err(), "brask play: cannot read script '" + level + "': it is a folder, not a file\n");
  // Nothing on stdout shows that the run did not begin.
  EXPECT_EQ(folder.Out(), "");
}

// The real game sequence runs up to the main menu's question and waits there: a minute of game
// time in which nobody presses anything ends with the frames, the menu still up.
TEST(PlayCommand, the_demo_level_plays_the_splash_then_waits_in_the_main_menu_until_the_run_ends) {
  Engine::Testing::TempFolder data;
  const std::string level = std::string(BRASK_SOURCE_DIR) + "/levels/demo";
  Output o;
  ASSERT_EQ(Main({"play", "--level", level, "--frames", "3600", "--data-dir", data.Path().string()}, o.out, o.err), 0)
      << o.Err();
  const std::string out = o.Out();
  // The time stamp is part of the searched text, so this pins when the splash ends as well as that
  // it does.
  const size_t splashEnd = out.find("[  3.03 s] Video 'Splash' reached its end");
  const size_t menuLoaded = out.find("Loaded scene is Menu");
  const size_t menuPlaylist = out.find("Music: playlist 'Menu' plays");
  // These have to be ASSERTs: a text that is not found gives the largest size_t, and a missing
  // playlist line would then pass as coming after the menu.
  ASSERT_NE(splashEnd, std::string::npos) << out;
  ASSERT_NE(menuLoaded, std::string::npos) << out;
  ASSERT_NE(menuPlaylist, std::string::npos) << out;
  EXPECT_LT(splashEnd, menuLoaded);
  EXPECT_LT(menuLoaded, menuPlaylist);
  EXPECT_EQ(out.find("Loaded scene is Game"), std::string::npos) << "nobody started a game\n" << out;
  // 3600 frames at 60 a second make the 60.00 s.
  EXPECT_NE(out.find("ran 3600 frames (60.00 s)\n"), std::string::npos) << out;
  EXPECT_EQ(out.find("the application quit"), std::string::npos) << out;
  // Every service the game asks for is bound: not even a warning about a missing template.
  EXPECT_EQ(o.Err().find(" error:"), std::string::npos) << o.Err();
  EXPECT_EQ(o.Err().find(" warning:"), std::string::npos) << o.Err();

  // The sequence loaded the settings: the first run writes their defaults.
  Engine::PreferenceStore store(data.Path());
  // Read back from the data folder after the run has returned, so these are the values that
  // reached the disk.
  EXPECT_EQ(store.GetInt("Initialized"), 1);
  EXPECT_FLOAT_EQ(store.GetFloat("Music"), 0.5f);
  EXPECT_EQ(store.GetInt("ControlsHints"), 1);
  EXPECT_TRUE(store.HasKey("Language"));

  // The file holds one event a line, so counting the matching lines counts the events; a session
  // started twice would show up here.
  std::ifstream analytics(data / "analytics.jsonl");
  std::vector<std::string> startSessions;
  for (std::string line; std::getline(analytics, line);)
    if (line.find("\"StartSession\"") != std::string::npos) startSessions.push_back(line);
  ASSERT_EQ(startSessions.size(), 1u);
}

TEST(PlayCommand, the_main_menus_quit_button_ends_the_run_before_the_script_does) {
  Engine::Testing::TempFolder data;
  const std::string level = std::string(BRASK_SOURCE_DIR) + "/levels/demo";
  Output o;
  ASSERT_EQ(Main({"play", "--level", level, "--script", level + "/walkthroughs/quit-from-the-menu.txt", "--data-dir",
                  data.Path().string()},
                 o.out, o.err),
            0)
      << o.Err();
  const std::string out = o.Out();
  EXPECT_EQ(out.find("Loaded scene is Game"), std::string::npos) << out;
  const size_t ran = out.find("ran ");
  // ASSERT, because adding 4 to the not-found value wraps round to 3, and the number would be read
  // from the wrong place.
  ASSERT_NE(ran, std::string::npos) << out;
  // Reads the digits after "ran " and stops at the space behind them.
  const long frames = std::stol(out.substr(ran + 4));
  // At 60 frames a second the two bounds allow an end from about 7.02 s up to, but not including,
  // 8 s.
  EXPECT_GE(frames, 421);
  EXPECT_LT(frames, 480) << out;
  EXPECT_NE(out.find("the application quit"), std::string::npos) << out;
}

TEST(PlayCommand, an_output_that_cannot_be_written_fails_the_run_and_says_why) {
  const std::string level = std::string(BRASK_SOURCE_DIR) + "/levels/demo";
  Engine::Testing::TempFolder data;
  // /dev/full takes the open and refuses the write, as a full disk does.
  Output o;
  EXPECT_EQ(Main({"play", "--level", level, "--frames", "2", "--data-dir", data.Path().string(), "--audio-out",
                  "/dev/full"},
                 o.out, o.err),
            1);
  EXPECT_NE(o.Err().find("/dev/full: cannot be written (No space left on device)"), std::string::npos) << o.Err();
  // The line that announces the written sound must not appear when the write failed.
  EXPECT_EQ(o.Out().find("Sound of 2 frames"), std::string::npos);
}

TEST(PlayCommand, audio_out_writes_the_menu_music_and_two_runs_give_the_same_bytes) {
  const std::string level = std::string(BRASK_SOURCE_DIR) + "/levels/demo";
  // Both runs share this folder, so the second starts with the preferences the first one saved,
  // and the sound must come out the same all the same.
  Engine::Testing::TempFolder data;
  auto run = [&](const std::string& name) {
    Output o;
    const std::string file = (data / name).string();
    EXPECT_EQ(Main({"play", "--level", level, "--frames", "480", "--data-dir", data.Path().string(), "--audio-out", file},
                   o.out, o.err),
              0)
        << o.Err();
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  };
  const std::string first = run("first.wav");
  // A 44-byte header, then 480 steps of 735 frames (44100 / 60) at 4 bytes each: 1411244 bytes.
  // ASSERT, because the samples are read by index below.
  ASSERT_EQ(first.size(), 44u + 480u * 735u * 4u);  // 735 stereo frames of 16 bits a step
  // Silent through the splash, the menu music once the menu's intro is over (from 6.25 s).
  auto peak = [&](size_t fromFrame, size_t toFrame) {
    int best = 0;
    for (size_t f = fromFrame; f < toFrame; ++f) {
      // Each frame holds two little-endian 16-bit samples, and this reads the first of them. The
      // bytes are taken as unsigned so that a low byte above 0x7f does not spread its sign over
      // the high one. With lo 0x18 and hi 0xfc the value is 0xfc18, which is -1000 as int16_t and
      // counts as 1000.
      const auto lo = static_cast<unsigned char>(first[44 + f * 4]);
      const auto hi = static_cast<unsigned char>(first[44 + f * 4 + 1]);
      best = std::max(best, std::abs(static_cast<int16_t>(lo | (hi << 8))));
    }
    return best;
  };
  EXPECT_EQ(peak(0, 44100 * 2), 0);
  // The run lasts 480 / 60 = 8 s, so this range ends exactly at the last frame; a shorter run
  // would need another range.
  EXPECT_GT(peak(44100 * 7, 44100 * 8), 1000);
  EXPECT_EQ(first, run("second.wav"));
}

TEST(PlayCommand, a_window_with_audio_out_plays_on_the_device_and_writes_what_a_headless_run_writes) {
  const std::string level = std::string(BRASK_SOURCE_DIR) + "/levels/demo";
  Engine::Testing::TempFolder data;
  // A window and a device without a display or a sound card: SDL's offscreen and dummy drivers.
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  // Both variables are set before the run, since SDL looks at them when it starts its video and
  // audio.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  auto run = [&](const std::string& name, bool window) {
    Output o;
    const std::string file = (data / name).string();
    // Each run has a data folder named after its own file, so neither starts from settings the
    // other saved.
    std::vector<std::string> args{"play", "--level", level, "--frames", "300", "--data-dir", (data / name).string() + ".d",
                                  "--audio-out", file};
    if (window) args.push_back("--window");
    EXPECT_EQ(Main(args, o.out, o.err), 0) << o.Err();
    EXPECT_EQ(o.Err().find("silent"), std::string::npos) << o.Err();
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  };
  const std::string windowed = run("windowed.wav", true);
  // The environment belongs to the whole process, so the variables are removed once the windowed
  // run is over and before anything can end the test early.
  unsetenv("SDL_VIDEODRIVER");
  unsetenv("SDL_AUDIODRIVER");
  ASSERT_EQ(windowed.size(), 44u + 300u * 735u * 4u);
  // The headless run takes place here, after the drivers are unset, and needs neither of them.
  EXPECT_EQ(windowed, run("headless.wav", false));
}

TEST(PlayCommand, loads_the_levels_localization_tables_and_reports_bad_ones_without_stopping) {
  Engine::Testing::TempFolder data;
  Engine::Testing::TempFolder level;
  // Opening a stream for writing does not create folders, so they have to exist before the files
  // are written.
  std::filesystem::create_directories(level / "scenes");
  std::filesystem::create_directories(level / "localization");
  std::ofstream(level / "level.json") << R"({"scenes": [{"file": "scenes/Start.json"}]})";
  std::ofstream(level / "scenes/Start.json") << R"({"objects": []})";
  std::ofstream(level / "localization/languages.json") << R"({"languages": [{"name": "English", "code": "en"}]})";
  // Cut off after the colon, so the table does not parse.
  std::ofstream(level / "localization/en.json") << R"({"menu_play": )";
  Output o;
  // A broken table costs its texts but not the run, which still ends with status 0.
  ASSERT_EQ(Main({"play", "--level", level.Path().string(), "--frames", "1", "--data-dir", data.Path().string()},
                 o.out, o.err),
            0);
  // The message gives the file's path within the level and then the line, here 1.
  EXPECT_NE(o.Err().find("error: localization/en.json:1:"), std::string::npos) << o.Err();
}

TEST(AdMediationCommandLine, the_ads_option_takes_a_fill_name) {
  std::string error;
  // The parser takes the arguments after the command word, so "play" is left out.
  auto options = ParsePlay({"--level", "x", "--frames", "1", "--ads", "no-fill"}, error);
  ASSERT_TRUE(options) << error;
  EXPECT_EQ(options->ads, "no-fill");
  // This command line has no --frames or --script either, yet the message expected is the one
  // about the bad value.
  EXPECT_FALSE(ParsePlay({"--level", "x", "--ads", "sometimes"}, error));
  EXPECT_EQ(error, "--ads wants fill, no-fill, error, closed-early or offline, not 'sometimes'");
}

TEST(StoreReviewCommandLine, the_review_option_takes_a_preset_name) {
  std::string error;
  auto options = ParsePlay({"--level", "x", "--frames", "1", "--review", "launch-error"}, error);
  ASSERT_TRUE(options) << error;
  EXPECT_EQ(options->review, "launch-error");
  // As with --ads, the text lists each accepted name, so adding a preset means changing this
  // expectation.
  EXPECT_FALSE(ParsePlay({"--level", "x", "--review", "always"}, error));
  EXPECT_EQ(error, "--review wants ok, request-error or launch-error, not 'always'");
}

}  // namespace
}  // namespace brask::app
