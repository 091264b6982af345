/*
 * Turns a command line into one command's work and its exit code. Main picks the command by the
 * first argument and passes the rest on: play goes through ParsePlay, which gives either a checked
 * PlayOptions for Play or an error text, check and controls share LevelArgument to find their
 * folder, and types needs no level. Arguments are judged before a level is read, so bad ones end
 * with 2 and a usage text. Nothing is kept between calls, and output goes to the two streams the
 * caller hands in.
 */
#include "app/PlayCommand.h"

#include <algorithm>
#include <charconv>
#include <utility>
#include <filesystem>

#include <fmt/format.h>

#include "app/LevelCheck.h"
#include "app/LevelControls.h"

#include "platform/ads/AdMediation.h"
#include "platform/core/Debug.h"
#include "platform/core/math/Random.h"
#include "platform/core/Runtime.h"
#include "platform/reflection/TypeRegistry.h"
#include "platform/review/StoreReview.h"

namespace brask::app {
namespace {

// The help texts are plain strings, not derived from the parser: a new option, range or default in
// ParsePlay has to be written here by hand too. They are printed by fputs or as a %s argument, not
// as a format, so a percent sign in them needs no doubling.
constexpr const char* kCommands =
    "usage: brask COMMAND [OPTIONS]   (brask COMMAND --help for its options)\n"
    "\n"
    "  play    play a level, headless or in a window\n"
    "  check   list the problems of a level's data without playing it\n"
    "  controls  list a level's control schemes and the controls a script can press\n"
    "  types   list the component and data-asset types level data can name\n";

constexpr const char* kUsage =
    "usage: brask play --level DIR [--frames N] [--seed S] [--script FILE] [--data-dir DIR]\n"
    "                  [--ads MODE] [--review MODE]\n"
    "                  [--window] [--size WxH] [--fullscreen] [--screenshot FILE]\n"
    "                  [--screenshot-at N:FILE]...\n"
    "                  [--audio-out FILE.wav] [--log LEVEL]\n"
    "\n"
    "Plays a level at a fixed step of 1/60 s, from the first scene of its build list, until N\n"
    "frames have run, the script ends, the window is closed or the player quits from the main\n"
    "menu: headless, or in a window with keyboard and mouse.\n"
    "\n"
    "  --level DIR      level folder holding level.json\n"
    "  --frames N       number of frames to run (positive integer)\n"
    "  --seed S         seed of the random numbers (non-negative integer, default 24301)\n"
    "  --script FILE    recorded input to feed the game\n"
    "  --data-dir DIR   folder for saved preferences and analytics (default: $XDG_DATA_HOME/brask)\n"
    "  --ads MODE       simulated advertising: fill, no-fill, error, closed-early or offline\n"
    "                   (default: the level's ads.json, else fill)\n"
    "  --review MODE    simulated store review: ok, request-error or launch-error\n"
    "                   (default: the level's review.json, else ok)\n"
    "  --window         play in a desktop window with keyboard, mouse and sound (default: headless)\n"
    "  --size WxH       size of the window or of the screenshot in pixels (default 1280x720)\n"
    "  --fullscreen     the window fills the screen (needs --window)\n"
    "  --screenshot FILE\n"
    "                   write the last frame as a PNG (needs --frames N; offscreen without --window)\n"
    "  --screenshot-at N:FILE\n"
    "                   write frame N as a PNG when the run passes it (may be given again for other\n"
    "                   frames; a run that ends before frame N fails)\n"
    "  --audio-out FILE write what would be heard as a 16-bit stereo WAV, frame-locked to the step\n"
    "  --log LEVEL      info (the default) or debug: debug adds the developer's lines (each view's\n"
    "                   fades, services starting, the audio library's own messages), tagged debug:\n"
    "\n"
    "The log shows what a player follows (scenes, views shown and hidden, messages, subtitles,\n"
    "lives, endings) on stdout and warnings and errors on stderr, each line stamped with the\n"
    "run's time; the two never split each other's lines and keep their order when both go to one\n"
    "file. Exits with 0 when the run ends, 1 when it fails, 2 on bad arguments.\n";

constexpr const char* kCheckUsage =
    "usage: brask check --level DIR\n"
    "\n"
    "Reads every scene, template and data asset of a level without playing it and lists each\n"
    "problem: unknown component types and fields, references that find nothing, files that do not\n"
    "load, and names of sound groups, playlists, sprites and localization keys that the level does\n"
    "not define. Exits with 1 when there is any, 0 when there is none.\n"
    "\n"
    "  --level DIR      level folder holding level.json\n";

constexpr const char* kControlsUsage =
    "usage: brask controls --level DIR\n"
    "\n"
    "Lists, without playing, each control scheme of a level with how each of its controls is\n"
    "worked (a key, the mouse, a touch or a drag at an object path), and every control a script\n"
    "can press, by the path its press, touch and drag commands name it with (levels/README.md\n"
    "describes scripts).\n"
    "\n"
    "  --level DIR      level folder holding level.json\n";

constexpr const char* kTypesUsage =
    "usage: brask types\n"
    "\n"
    "Lists every type a level file can name, one a line, sorted by name: \"component NAME\" for a\n"
    "component that can be placed on an object, \"base NAME\" for an abstract one that only narrows\n"
    "references, \"asset NAME\" for a data asset.\n";

// Accepts a text only when the number takes up all of it: "12x" stops at the x, so ptr is not end.
// Empty text, a leading space or plus sign, and a number too large for T fail too, and so does a
// minus sign when T is unsigned. After false, value may still have changed ("12x" leaves 12 in
// it), so callers use it only after true.
template <class T>
bool ParseNumber(const std::string& text, T& value) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && ptr == end;
}

// A size has to meet both bounds. 8192x8192 keeps to the side limit but has 67,108,864 pixels
// against the 33,177,600 allowed; at the full width of 8192 the tallest size accepted is 4050.
constexpr int kMaxSide = 8192;
constexpr long long kMaxPixels = 7680LL * 4320;

// Whether two paths name one file: the same text, the same place once made absolute (through
// symbolic links where they exist), or one existing file.
bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
  std::error_code error;
  // This catches two existing names of one file, hard links included, which no comparison of text
  // could. An output file often does not exist yet; the call then gives false, and the names are
  // compared below.
  if (std::filesystem::equivalent(a, b, error)) return true;
  const auto ca = std::filesystem::weakly_canonical(a, error);
  // When a path cannot be resolved on disk, both are compared as text with their dots folded, so
  // "out/./a.png" still matches "out/a.png".
  if (error) return a.lexically_normal() == b.lexically_normal();
  const auto cb = std::filesystem::weakly_canonical(b, error);
  if (error) return a.lexically_normal() == b.lexically_normal();
  return ca == cb;
}

}  // namespace

// Reads the arguments from left to right, then checks the rules that join two options, since these
// may come in any order. The first problem ends the parse: each empty result has its reason in
// `error`, which a successful parse leaves alone. A repeated option replaces its earlier value,
// except --screenshot-at, which adds a picture each time.
std::optional<PlayOptions> ParsePlay(const std::vector<std::string>& args, std::string& error) {
  PlayOptions options;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Takes the argument after the current option and moves i onto it, so the loop's own ++i goes
    // on to the next option: with --frames at 0, the value is at 1 and parsing resumes at 2. The
    // pointer leads into args. On null the error is already set, so callers just return.
    auto value = [&](const char* name) -> const std::string* {
      if (i + 1 >= args.size()) {
        error = fmt::format("{} needs a value", name);
        return nullptr;
      }
      // An empty value would silently mean the default (no script, the default data folder).
      if (args[i + 1].empty()) {
        error = fmt::format("{} needs a value, not an empty one", name);
        return nullptr;
      }
      return &args[++i];
    };
    if (arg == "--level") {
      const std::string* v = value("--level");
      if (!v) return std::nullopt;
      options.level = *v;
    } else if (arg == "--frames") {
      const std::string* v = value("--frames");
      if (!v) return std::nullopt;
      long frames = 0;
      // Zero is refused along with negative numbers and stray text. A run without a frame limit is
      // said by leaving the option out, which keeps options.frames unset.
      if (!ParseNumber(*v, frames) || frames <= 0) {
        error = fmt::format("--frames wants a positive integer, not '{}'", *v);
        return std::nullopt;
      }
      options.frames = frames;
    } else if (arg == "--seed") {
      const std::string* v = value("--seed");
      if (!v) return std::nullopt;
      unsigned long long seed = 0;
      // Parsing as unsigned refuses "-1" instead of wrapping it to a huge seed. A seed of 0 is a
      // real choice: the optional then holds a value, so Play does not fall back to its default.
      if (!ParseNumber(*v, seed)) {
        error = fmt::format("--seed wants a non-negative integer, not '{}'", *v);
        return std::nullopt;
      }
      options.seed = seed;
    } else if (arg == "--script") {
      const std::string* v = value("--script");
      if (!v) return std::nullopt;
      options.script = *v;
    } else if (arg == "--data-dir") {
      const std::string* v = value("--data-dir");
      if (!v) return std::nullopt;
      options.dataDir = *v;
    } else if (arg == "--ads") {
      const std::string* v = value("--ads");
      if (!v) return std::nullopt;
      // Play looks this name up again and dereferences the result without a test, so a name that
      // is not known must be stopped here.
      if (!Engine::AdFillFromName(*v)) {
        error = fmt::format("--ads wants fill, no-fill, error, closed-early or offline, not '{}'", *v);
        return std::nullopt;
      }
      options.ads = *v;
    } else if (arg == "--window") {
      options.window = true;
    } else if (arg == "--fullscreen") {
      options.fullscreen = true;
    } else if (arg == "--size") {
      const std::string* v = value("--size");
      if (!v) return std::nullopt;
      // Splits at the first x: "1280x720" gives "1280" and "720". A second x, as in "1280x720x2",
      // stays in the height and fails there, and a missing side is an empty text, which is no
      // number. The search result is tested first, before it is used to cut the text.
      const size_t x = v->find('x');
      int w = 0, h = 0;
      if (x == std::string::npos || !ParseNumber(v->substr(0, x), w) || !ParseNumber(v->substr(x + 1), h) || w < 1 ||
          h < 1) {
        error = fmt::format("--size wants WIDTHxHEIGHT in pixels (such as 1280x720), not '{}'", *v);
        return std::nullopt;
      }
      // Each frame is drawn into and read back from buffers of this size: bound them.
      if (w > kMaxSide || h > kMaxSide || static_cast<long long>(w) * h > kMaxPixels) {
        error = fmt::format("--size wants at most {} pixels a side and {} in all (7680x4320), not '{}'", kMaxSide,
                            kMaxPixels, *v);
        return std::nullopt;
      }
      options.width = w;
      options.height = h;
    } else if (arg == "--audio-out") {
      const std::string* v = value("--audio-out");
      if (!v) return std::nullopt;
      options.audioOut = *v;
    } else if (arg == "--screenshot") {
      const std::string* v = value("--screenshot");
      if (!v) return std::nullopt;
      options.screenshot = *v;
    } else if (arg == "--screenshot-at") {
      const std::string* v = value("--screenshot-at");
      if (!v) return std::nullopt;
      // Only the first colon separates, so the file name may hold more of them: "600:a:b.png" is
      // frame 600 and the file "a:b.png". A colon at the very end leaves no file name and is
      // refused.
      const size_t colon = v->find(':');
      FrameShot shot;
      if (colon == std::string::npos || !ParseNumber(v->substr(0, colon), shot.frame) || shot.frame <= 0 ||
          colon + 1 == v->size()) {
        error = fmt::format("--screenshot-at wants FRAME:FILE (such as 600:menu.png), not '{}'", *v);
        return std::nullopt;
      }
      shot.file = v->substr(colon + 1);
      options.shots.push_back(shot);
    } else if (arg == "--log") {
      const std::string* v = value("--log");
      if (!v) return std::nullopt;
      if (*v != "info" && *v != "debug") {
        error = fmt::format("--log wants info or debug, not '{}'", *v);
        return std::nullopt;
      }
      options.debugLog = *v == "debug";
    } else if (arg == "--review") {
      const std::string* v = value("--review");
      if (!v) return std::nullopt;
      // As with --ads, Play dereferences the preset found for this name without testing it, so the
      // check belongs here.
      if (!Engine::StoreReviewPreset(*v)) {
        error = fmt::format("--review wants ok, request-error or launch-error, not '{}'", *v);
        return std::nullopt;
      }
      options.review = *v;
    } else {
      error = fmt::format("unknown argument '{}'", arg);
      return std::nullopt;
    }
  }
  // From here on the options are complete and are checked against each other. An option not given
  // is an empty string, and must not be compared as if it were a path.
  if (!options.screenshot.empty() && !options.audioOut.empty() && SameFile(options.screenshot, options.audioOut)) {
    error = fmt::format("--screenshot and --audio-out name the same file '{}': one would replace the other",
                        options.screenshot);
    return std::nullopt;
  }
  for (const FrameShot& shot : options.shots) {
    // The last frame itself is allowed: Play counts a step before it looks for pictures due, so
    // with --frames 600 a picture at 600 is taken and one at 601 could never be. Without --frames
    // the length is not known yet, and Play reports a picture that was not reached once the run
    // has ended.
    if (options.frames && shot.frame > *options.frames) {
      error = fmt::format("--screenshot-at {}:{} is past the run's last frame {}", shot.frame, shot.file,
                          *options.frames);
      return std::nullopt;
    }
    if (!options.audioOut.empty() && SameFile(shot.file, options.audioOut)) {
      error = fmt::format("--screenshot-at and --audio-out name the same file '{}': one would replace the other",
                          shot.file);
      return std::nullopt;
    }
  }
  // Play writes this picture after the loop, from what was drawn last, so the frame count decides
  // which frame it shows. A --screenshot-at carries its own frame number and does not need
  // --frames.
  if (!options.screenshot.empty() && !options.frames) {
    error = "--screenshot needs --frames N: the frame to write";
    return std::nullopt;
  }
  if (options.fullscreen && !options.window) {
    error = "--fullscreen needs --window";
    return std::nullopt;
  }
  // Empty values were refused during parsing, so an empty level means the option was not given.
  if (options.level.empty()) {
    error = "--level is required";
    return std::nullopt;
  }
  // Headless, nobody can press Quit: the run needs an end of its own.
  if (!options.window && !options.frames && options.script.empty()) {
    error = "a run without --window needs --frames N or --script FILE to end";
    return std::nullopt;
  }
  return options;
}

// The level folder of a command that takes only --level; nothing (with `status` set) on --help,
// bad arguments or a missing folder, each said on its stream.
std::optional<std::string> LevelArgument(const char* command, const char* usage, const std::vector<std::string>& args,
                                         std::FILE* out, std::FILE* err, int& status) {
  std::string level;
  // Help is looked for in a pass of its own, so it wins over errors wherever it stands: "--bogus
  // --help" prints the usage and gives status 0.
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--help" || args[i] == "-h") {
      std::fputs(usage, out);
      status = 0;
      return std::nullopt;
    }
  }
  for (size_t i = 0; i < args.size(); ++i) {
    std::string error;
    // The tests build on each other: the next argument is read only once it is known to exist.
    // Since an empty value is refused, a non-empty `level` shows that an earlier round has set it,
    // which is how a second --level is noticed.
    if (args[i] != "--level") error = fmt::format("unknown argument '{}'", args[i]);
    else if (i + 1 >= args.size()) error = "--level needs a value";
    else if (args[i + 1].empty()) error = "--level needs a value, not an empty one";
    else if (!level.empty()) error = fmt::format("--level is given twice: brask {} reads one level", command);
    if (!error.empty()) {
      std::fprintf(err, "brask %s: %s\n\n%s", command, error.c_str(), usage);
      status = 2;
      return std::nullopt;
    }
    // Steps over the value, so the next round starts at an option again.
    level = args[++i];
  }
  if (level.empty()) {
    std::fprintf(err, "brask %s: --level is required\n\n%s", command, usage);
    status = 2;
    return std::nullopt;
  }
  std::error_code code;
  // With an error code the test answers false rather than throwing when the path cannot be
  // examined. The arguments themselves were well formed, so the status is 1 instead of 2 and the
  // usage is not repeated.
  if (!std::filesystem::is_directory(level, code)) {
    std::fprintf(err, "brask %s: level folder '%s' does not exist\n", command, level.c_str());
    status = 1;
    return std::nullopt;
  }
  return level;
}

// Lists whatever could be read even when some files could not: the problems go to err first, the
// list follows on out, and the exit code is 1 if there was a problem. When LevelArgument gives no
// folder, its status is returned as it stands, which is 0 after --help.
int ControlsMain(const std::vector<std::string>& args, std::FILE* out, std::FILE* err) {
  int status = 0;
  const std::optional<std::string> level = LevelArgument("controls", kControlsUsage, args, out, err, status);
  if (!level) return status;
  const LevelControls controls = ListControls(*level);
  for (const auto& problem : controls.problems) std::fprintf(err, "brask controls: %s\n", problem.c_str());
  std::fprintf(out, "brask controls: %s: %zu control scheme%s, %zu controls to press\n", level->c_str(),
               controls.schemes.size(), controls.schemes.size() == 1 ? "" : "s", controls.pressables.size());
  for (const auto& scheme : controls.schemes) {
    std::fprintf(out, "\nControl scheme %s at %s (%s):\n", scheme.type.c_str(), scheme.path.c_str(),
                 scheme.file.c_str());
    for (const auto& control : scheme.controls)
      std::fprintf(out, "  %-24s %s\n", control.action.c_str(), control.how.c_str());
  }
  std::fprintf(out, "\nControls to press (press PATH; touch PATH taps one, drag PATH DX DY FRAMES drags it):\n");
  // Holds the file whose heading was printed last. A heading appears when the file changes, so
  // entries in a.json, a.json and b.json give two headings. This relies on the entries of one file
  // standing together; scattered ones would repeat its heading.
  std::string file;
  for (const auto& pressable : controls.pressables) {
    if (pressable.file != file) {
      file = pressable.file;
      std::fprintf(out, "  %s\n", file.c_str());
    }
    std::fprintf(out, "    %s\n", pressable.path.c_str());
  }
  return controls.problems.empty() ? 0 : 1;
}

// The problems are this command's result, so unlike those of ControlsMain they go to out. The
// counts are printed in either case, which shows how much was looked at even when nothing was
// found.
int CheckMain(const std::vector<std::string>& args, std::FILE* out, std::FILE* err) {
  int status = 0;
  const std::optional<std::string> folder = LevelArgument("check", kCheckUsage, args, out, err, status);
  if (!folder) return status;
  const std::string& level = *folder;
  const LevelCheckReport report = CheckLevel(level);
  std::fprintf(out, "brask check: %s: %d scenes, %d templates, %d data assets, %d languages, %d names looked up\n",
               level.c_str(), report.scenes, report.templates, report.assets, report.languages, report.names);
  for (const auto& problem : report.problems) std::fprintf(out, "%s\n", problem.c_str());
  if (report.problems.empty()) {
    std::fprintf(out, "brask check: %s: no problems\n", level.c_str());
    return 0;
  }
  std::fprintf(out, "brask check: %s: %zu problem%s\n", level.c_str(), report.problems.size(),
               report.problems.size() == 1 ? "" : "s");
  return 1;
}

// Needs no level, as the types come from the registry of the program itself. Help wins wherever it
// stands; any other argument is an error, and the first one is named.
int TypesMain(const std::vector<std::string>& args, std::FILE* out, std::FILE* err) {
  for (const auto& arg : args) {
    if (arg == "--help" || arg == "-h") {
      std::fputs(kTypesUsage, out);
      return 0;
    }
  }
  if (!args.empty()) {
    std::fprintf(err, "brask types: unknown argument '%s'\n\n%s", args[0].c_str(), kTypesUsage);
    return 2;
  }
  // The name comes first in the pair so that sorting goes by name and mixes components with
  // assets; printing turns the two around.
  std::vector<std::pair<std::string, const char*>> lines;
  const Engine::TypeRegistry& registry = Engine::TypeRegistry::Instance();
  // A component type without a createComponent function cannot be made, so it is listed as a base.
  for (const Engine::TypeInfo* type : registry.Types(Engine::TypeKind::Component))
    lines.emplace_back(type->name, type->createComponent ? "component" : "base");
  for (const Engine::TypeInfo* type : registry.Types(Engine::TypeKind::Asset)) lines.emplace_back(type->name, "asset");
  std::sort(lines.begin(), lines.end());
  for (const auto& [name, kind] : lines) std::fprintf(out, "%s %s\n", kind, name.c_str());
  return 0;
}

// Expects the arguments without the program's name: args[0] is the command. The return value is
// meant as the exit code.
int Main(const std::vector<std::string>& args, std::FILE* out, std::FILE* err) {
  if (args.empty() || args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
    // Help that was asked for goes to out and gives 0. With no arguments the same text answers a
    // mistake, so it goes to err and gives 2.
    std::fputs(kCommands, args.empty() ? err : out);
    std::fputs("\n", args.empty() ? err : out);
    std::fputs(kUsage, args.empty() ? err : out);
    std::fputs("\n", args.empty() ? err : out);
    std::fputs(kCheckUsage, args.empty() ? err : out);
    std::fputs("\n", args.empty() ? err : out);
    std::fputs(kControlsUsage, args.empty() ? err : out);
    std::fputs("\n", args.empty() ? err : out);
    std::fputs(kTypesUsage, args.empty() ? err : out);
    return args.empty() ? 2 : 0;
  }
  // The empty list has returned above, so begin() + 1 is at most end(); a command alone passes on
  // an empty list.
  if (args[0] == "check") return CheckMain(std::vector<std::string>(args.begin() + 1, args.end()), out, err);
  if (args[0] == "controls") return ControlsMain(std::vector<std::string>(args.begin() + 1, args.end()), out, err);
  if (args[0] == "types") return TypesMain(std::vector<std::string>(args.begin() + 1, args.end()), out, err);
  if (args[0] != "play") {
    std::fprintf(err, "brask: unknown command '%s'\n\n%s\n%s", args[0].c_str(), kCommands, kUsage);
    return 2;
  }
  std::vector<std::string> rest(args.begin() + 1, args.end());
  // Help has to be found before ParsePlay, which would refuse it as an unknown argument. It counts
  // even in the place of a value, so "--script --help" prints the usage.
  for (const auto& a : rest)
    if (a == "--help" || a == "-h") {
      std::fputs(kUsage, out);
      return 0;
    }
  std::string error;
  auto options = ParsePlay(rest, error);
  if (!options) {
    std::fprintf(err, "brask play: %s\n\n%s", error.c_str(), kUsage);
    return 2;
  }
  // The result of Play is passed through unchanged: 0 or 1 for the run, and 2 when the script file
  // does not load.
  return Play(*options, out, err);
}

}  // namespace brask::app
