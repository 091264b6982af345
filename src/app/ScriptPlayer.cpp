/*
 * Turns a text script into a list of commands, then plays them frame by frame as UI presses,
 * drags, key states, mouse deltas, touches and log lines. Load reads the file and hands it to
 * Parse, which checks the form of each line before anything runs; whether a UI path exists shows
 * only when its command runs. BeforeFrame is meant to be called once before each frame: it first
 * continues a wait, a gesture or a drag still in progress, and takes further commands only when
 * that has ended. StartTouch and ContinueGesture share the gesture state with it.
 */
#include "app/ScriptPlayer.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include <fmt/format.h>

#include "platform/core/Debug.h"
#include "platform/input/InputDevices.h"
#include "platform/input/KeyCode.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/layout/RectTransformUtility.h"
#include "platform/ui/events/EventSystem.h"
#include "platform/ui/events/UiDriver.h"

namespace brask::app {
namespace {

// True only when the whole text is one number: "5x" and the empty text both fail. Parse relies on
// this, since a missing argument reaches it as an empty string.
template <class T>
bool Number(std::string_view text, T& value) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && ptr == end;
}

// Far beyond any run, and still exact in a double and within a long.
constexpr double kMaxWaitFrames = 1e15;
// Steps of a drag, a mouse movement or a touch, and a touch's hold: over four hours at 60 frames
// a second, so only a mistyped count is refused.
constexpr long kMaxGestureFrames = 1'000'000;

bool GestureFrames(long frames) { return frames >= 1 && frames <= kMaxGestureFrames; }

// A script's own text in a message: control and non-ASCII bytes as \xNN, so a binary line
// cannot garble the log.
std::string Escaped(std::string_view text) {
  std::string out;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    // The backslash is escaped too, so a literal \x41 in a script cannot be mistaken for an
    // escaped byte.
    if (byte < 0x20 || byte >= 0x7F || c == '\\') out += fmt::format("\\x{:02X}", byte);
    else out += c;
  }
  return out;
}

// The result is a view into the caller's buffer and lasts only as long as that does. Stripping
// '\r' lets scripts with CRLF line ends parse, as the file is read in binary.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

}  // namespace

std::optional<ScriptPlayer> ScriptPlayer::Load(const std::filesystem::path& file, float frameDelta, std::string& error) {
  // A folder opens as an empty stream: say what it is rather than run an empty script.
  std::error_code code;
  // The error_code overload reports trouble through the status instead of throwing. A missing file
  // passes both checks below and gets its message when the open fails.
  const auto status = std::filesystem::status(file, code);
  if (std::filesystem::is_directory(status)) {
    error = fmt::format("cannot read script '{}': it is a folder, not a file", file.string());
    return std::nullopt;
  }
  if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
    error = fmt::format("cannot read script '{}': it is not a regular file", file.string());
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = fmt::format("cannot read script '{}'", file.string());
    return std::nullopt;
  }
  // An empty file is no error here: it gives an empty text, which parses to a script without
  // commands.
  std::stringstream text;
  text << in.rdbuf();
  if (in.bad()) {
    error = fmt::format("cannot read script '{}'", file.string());
    return std::nullopt;
  }
  return Parse(text.str(), file.string(), frameDelta, error);
}

std::optional<ScriptPlayer> ScriptPlayer::Parse(const std::string& text, const std::string& label, float frameDelta,
                                                std::string& error) {
  ScriptPlayer player;
  // Editors on some systems start a UTF-8 file with a byte-order mark.
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  std::istringstream lines(text.compare(0, kByteOrderMark.size(), kByteOrderMark) == 0
                               ? text.substr(kByteOrderMark.size())
                               : text);
  std::string raw;
  // Counts blank lines and comments as well, so the number in a message matches the one an editor
  // shows.
  int lineNumber = 0;
  auto fail = [&](const std::string& what) {
    error = fmt::format("{}:{}: {}", label, lineNumber, what);
    return std::nullopt;
  };
  while (std::getline(lines, raw)) {
    ++lineNumber;
    std::string_view line = Trim(raw);
    if (line.empty() || line.front() == '#') continue;
    const size_t space = line.find_first_of(" \t");
    const std::string_view word = line.substr(0, space);
    const std::string_view rest = space == std::string_view::npos ? std::string_view{} : Trim(line.substr(space));
    // Log is only a placeholder kind; the branch for the word sets the real one, and an unknown
    // word leaves the function before the command is stored.
    Command command{Command::Kind::Log, lineNumber};
    if (word == "wait") {
      command.kind = Command::Kind::WaitFrames;
      if (!rest.empty() && rest.back() == 's') {
        double seconds = 0;
        // Infinite, not-a-number and frame counts beyond a long would otherwise round to no wait.
        if (!Number(rest.substr(0, rest.size() - 1), seconds) || !std::isfinite(seconds) || seconds < 0 ||
            !(seconds / frameDelta < kMaxWaitFrames))
          return fail(fmt::format("'wait' wants frames or seconds such as 2.5s, not '{}'", Escaped(rest)));
        // Rounded to the nearest whole frame: at 60 frames a second 2.5s becomes 150 frames, while
        // 0.001s becomes 0 and does not wait at all. Without the 's' the count must be an integer,
        // so "wait 2.5" is refused.
        command.frames = static_cast<long>(std::llround(seconds / frameDelta));
      } else if (!Number(rest, command.frames) || command.frames < 0) {
        return fail(fmt::format("'wait' wants frames or seconds such as 2.5s, not '{}'", Escaped(rest)));
      }
    } else if (word == "press") {
      if (rest.empty()) return fail("'press' wants an object path");
      command.kind = Command::Kind::Press;
      // The path is the whole rest of the line, so it may contain spaces; drag and touch split at
      // blanks, so theirs may not.
      command.text = std::string(rest);
    } else if (word == "drag") {
      std::istringstream args{std::string(rest)};
      std::string path, dx, dy, frames;
      args >> path >> dx >> dy >> frames;
      if (path.empty() || !Number(dx, command.dx) || !Number(dy, command.dy) || !Number(frames, command.frames) ||
          !std::isfinite(command.dx) || !std::isfinite(command.dy))
        return fail("'drag' wants PATH DX DY FRAMES");
      if (!GestureFrames(command.frames))
        return fail(fmt::format("'drag' wants FRAMES from 1 to {}, not {}", kMaxGestureFrames, command.frames));
      command.kind = Command::Kind::Drag;
      command.text = path;
    } else if (word == "key") {
      std::istringstream args{std::string(rest)};
      std::string edge, name, extra;
      args >> edge >> name >> extra;
      if ((edge != "down" && edge != "up") || name.empty() || !extra.empty())
        return fail("'key' wants 'down NAME' or 'up NAME'");
      // The name is resolved now rather than at playback, so a misspelt key stops the script from
      // loading.
      const auto code = Engine::KeyCodeFromName(name);
      if (!code || *code == Engine::KeyCode::None) return fail(fmt::format("'key': no key is named '{}'", name));
      command.kind = edge == "down" ? Command::Kind::KeyDown : Command::Kind::KeyUp;
      command.text = name;
      command.key = static_cast<int>(*code);
    } else if (word == "mouse") {
      std::istringstream args{std::string(rest)};
      std::string dx, dy, frames, extra;
      args >> dx >> dy >> frames >> extra;
      if (!Number(dx, command.dx) || !Number(dy, command.dy) || !Number(frames, command.frames) ||
          !extra.empty() || !std::isfinite(command.dx) || !std::isfinite(command.dy))
        return fail("'mouse' wants DX DY FRAMES");
      if (!GestureFrames(command.frames))
        return fail(fmt::format("'mouse' wants FRAMES from 1 to {}, not {}", kMaxGestureFrames, command.frames));
      command.kind = Command::Kind::Mouse;
    } else if (word == "touch") {
      std::istringstream args{std::string(rest)};
      std::vector<std::string> words;
      for (std::string w; args >> w;) words.push_back(w);
      size_t at = 0;
      float x = 0, y = 0;
      // Two leading numbers make a screen point; a first word that is not a number makes a path.
      // "touch 100 200" takes two words as the place, "touch Canvas/Play 0 50 10 5" takes one and
      // leaves four for the movement, and "touch 100" alone is refused.
      if (words.size() >= 2 && Number(words[0], x) && Number(words[1], y)) {
        if (!std::isfinite(x) || !std::isfinite(y)) return fail("'touch' wants a finite point");
        command.atPoint = true;
        command.x = x;
        command.y = y;
        at = 2;
      } else if (!words.empty() && !Number(words[0], x)) {
        command.text = words[0];
        at = 1;
      } else {
        return fail("'touch' wants PATH or X Y, then optionally DX DY FRAMES [HOLD]");
      }
      const size_t left = words.size() - at;
      // Nothing after the place is a tap, three words are a movement, and a fourth adds the hold.
      if (left != 0 && left != 3 && left != 4)
        return fail("'touch' wants PATH or X Y, then optionally DX DY FRAMES [HOLD]");
      if (left >= 3) {
        if (!Number(words[at], command.dx) || !Number(words[at + 1], command.dy) ||
            !Number(words[at + 2], command.frames) || !GestureFrames(command.frames) || !std::isfinite(command.dx) ||
            !std::isfinite(command.dy))
          return fail(fmt::format("'touch' wants DX DY FRAMES after the place, FRAMES from 1 to {}", kMaxGestureFrames));
        if (left == 4 && (!Number(words[at + 3], command.hold) || command.hold < 0 || command.hold > kMaxGestureFrames))
          return fail(fmt::format("'touch' wants HOLD as a number of frames from 0 to {}", kMaxGestureFrames));
      }
      command.kind = Command::Kind::Touch;
    } else if (word == "log") {
      command.kind = Command::Kind::Log;
      command.text = std::string(rest);
    } else if (word == "quit") {
      command.kind = Command::Kind::Quit;
    } else {
      return fail(fmt::format("unknown command '{}'", Escaped(word)));
    }
    player.commands.push_back(std::move(command));
  }
  return player;
}

// Puts the finger down and records the gesture that ContinueGesture then moves, holds and lifts.
// False means that nothing was touched: a warning is logged and the script goes on with its next
// command in the same frame.
bool ScriptPlayer::StartTouch(const Command& command) {
  Engine::InputDevices* devices = Engine::InputDevices::Current();
  Engine::EventSystem* events = Engine::EventSystem::Current();
  glm::vec2 point(command.x, command.y);
  if (!command.atPoint) {
    Engine::GameObject* object = Engine::UiDriver::Find(command.text);
    Engine::RectTransform* rect = object ? object->GetComponent<Engine::RectTransform>() : nullptr;
    if (!rect) {
      Engine::Debug::LogWarning(fmt::format("script line {}: no control at '{}' to touch", command.line, command.text));
      return false;
    }
    point = Engine::RectTransformUtility::ScreenCenter(*rect);
  }
  if (!devices || !events) {
    Engine::Debug::LogWarning(fmt::format("script line {}: no touch screen to touch", command.line));
    return false;
  }
  Gesture touch;
  touch.touch = true;
  touch.touchId = events->FreeTouchId();
  touch.position = point;
  touch.stepsLeft = command.frames;
  // A tap has zero frames, so its step stays zero instead of being divided by zero.
  if (command.frames > 0) touch.step = glm::vec2(command.dx, command.dy) / static_cast<float>(command.frames);
  touch.holdLeft = command.hold;
  devices->TouchDown(touch.touchId, point);
  gesture = touch;
  return true;
}

// Needs a gesture to be set. True means the gesture used up this frame; false means it is over,
// and the caller must reset it. For a touch with 3 steps and a hold of 2, the finger goes down in
// frame 1, moves in frames 2 to 4, rests in 5 and 6 and lifts in 7.
bool ScriptPlayer::ContinueGesture() {
  Engine::InputDevices* devices = Engine::InputDevices::Current();
  Gesture& g = *gesture;
  if (g.stepsLeft > 0) {
    --g.stepsLeft;
    if (!devices) return false;
    if (g.touch) {
      // Touches are reported by absolute position, so the sum is kept here, and the lift later
      // uses the last one; the mouse takes bare deltas.
      g.position += g.step;
      devices->TouchMove(g.touchId, g.position);
    } else {
      devices->AddMouseDelta(g.step.x, g.step.y);
    }
    return true;
  }
  if (g.holdLeft > 0) {
    --g.holdLeft;
    return true;
  }
  // The lift takes no frame of its own, so the command after the touch runs before the same frame.
  if (g.touch && devices) devices->TouchUp(g.touchId, g.position);
  return false;
}

bool ScriptPlayer::BeforeFrame() {
  // The command that starts a wait has already used its first frame. For "wait 3" it stores 2, the
  // next two calls count that down, and the fourth goes on with the script.
  if (waitLeft > 0) {
    --waitLeft;
    return true;
  }
  if (gesture) {
    if (ContinueGesture()) return true;
    gesture.reset();
  }
  // A finished drag is ended here and control falls through, so the next command need not wait
  // another frame.
  if (driver.Dragging()) {
    if (driver.StepDrag()) return true;
    driver.EndDrag();
  }
  while (next < commands.size()) {
    // The index moves on before the command runs, so a command that fails is skipped, not tried
    // again.
    const Command& command = commands[next++];
    switch (command.kind) {
      case Command::Kind::WaitFrames:
        if (command.frames > 0) {
          waitLeft = command.frames - 1;
          return true;
        }
        break;
      case Command::Kind::Press:
        // A press takes no frame: the commands after it run before the same frame, up to the first
        // one that waits.
        Engine::UiDriver().Press(command.text);
        break;
      case Command::Kind::Drag:
        // One step a frame, like every other command, so --frames and quit hold during a drag.
        if (driver.BeginDrag(command.text, {command.dx, command.dy}, static_cast<int>(command.frames))) return true;
        // A drag that could not begin takes no frame either.
        break;
      case Command::Kind::Log:
        Engine::Debug::Log(fmt::format("script: {}", command.text));
        break;
      case Command::Kind::Quit:
        // The index is already past the quit, so the caller must stop here: another call would run
        // the commands after it.
        return false;
      case Command::Kind::KeyDown:
      case Command::Kind::KeyUp:
        if (Engine::InputDevices* devices = Engine::InputDevices::Current())
          devices->SetKey(static_cast<Engine::KeyCode>(command.key), command.kind == Command::Kind::KeyDown);
        break;
      case Command::Kind::Mouse: {
        Gesture mouse;
        mouse.stepsLeft = command.frames;
        mouse.step = glm::vec2(command.dx, command.dy) / static_cast<float>(command.frames);
        gesture = mouse;
        // The first mouse step belongs to this very frame, unlike a touch, whose first frame only
        // puts the finger down. "mouse 30 0 3" thus moves by 10 in this frame and in each of the
        // next two.
        if (ContinueGesture()) return true;
        gesture.reset();
        break;
      }
      case Command::Kind::Touch:
        // A tap lifts after one frame; a moving finger makes its first step a frame after it went down.
        if (StartTouch(command)) return true;
        break;
    }
  }
  // Running out of commands is not a quit: the run goes on without input from the script.
  return true;
}

}  // namespace brask::app
