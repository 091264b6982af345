#include "app/ScriptPlayer.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include <fmt/format.h>

#include "platform/core/Debug.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiDriver.h"

namespace brask::app {
namespace {

template <class T>
bool Number(std::string_view text, T& value) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && ptr == end;
}

// Far beyond any run, and still exact in a double and within a long.
constexpr double kMaxWaitFrames = 1e15;

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

}  // namespace

std::optional<ScriptPlayer> ScriptPlayer::Load(const std::filesystem::path& file, float frameDelta, std::string& error) {
  // A folder opens as an empty stream: say what it is rather than run an empty script.
  std::error_code code;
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
  std::istringstream lines(text);
  std::string raw;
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
    Command command{Command::Kind::Log, lineNumber};
    if (word == "wait") {
      command.kind = Command::Kind::WaitFrames;
      if (!rest.empty() && rest.back() == 's') {
        double seconds = 0;
        // Infinite, not-a-number and frame counts beyond a long would otherwise round to no wait.
        if (!Number(rest.substr(0, rest.size() - 1), seconds) || !std::isfinite(seconds) || seconds < 0 ||
            !(seconds / frameDelta < kMaxWaitFrames))
          return fail(fmt::format("'wait' wants frames or seconds such as 2.5s, not '{}'", rest));
        command.frames = static_cast<long>(std::llround(seconds / frameDelta));
      } else if (!Number(rest, command.frames) || command.frames < 0) {
        return fail(fmt::format("'wait' wants frames or seconds such as 2.5s, not '{}'", rest));
      }
    } else if (word == "press") {
      if (rest.empty()) return fail("'press' wants an object path");
      command.kind = Command::Kind::Press;
      command.text = std::string(rest);
    } else if (word == "drag") {
      std::istringstream args{std::string(rest)};
      std::string path, dx, dy, frames;
      args >> path >> dx >> dy >> frames;
      if (path.empty() || !Number(dx, command.dx) || !Number(dy, command.dy) || !Number(frames, command.frames) ||
          command.frames < 1)
        return fail("'drag' wants PATH DX DY FRAMES");
      command.kind = Command::Kind::Drag;
      command.text = path;
    } else if (word == "log") {
      command.kind = Command::Kind::Log;
      command.text = std::string(rest);
    } else if (word == "quit") {
      command.kind = Command::Kind::Quit;
    } else {
      return fail(fmt::format("unknown command '{}'", word));
    }
    player.commands.push_back(std::move(command));
  }
  return player;
}

bool ScriptPlayer::BeforeFrame() {
  if (waitLeft > 0) {
    --waitLeft;
    return true;
  }
  while (next < commands.size()) {
    const Command& command = commands[next++];
    switch (command.kind) {
      case Command::Kind::WaitFrames:
        if (command.frames > 0) {
          waitLeft = command.frames - 1;
          return true;
        }
        break;
      case Command::Kind::Press:
        Engine::UiDriver().Press(command.text);
        break;
      case Command::Kind::Drag:
        Engine::UiDriver().Drag(command.text, {command.dx, command.dy}, static_cast<int>(command.frames));
        break;
      case Command::Kind::Log:
        Engine::Debug::Log(fmt::format("script: {}", command.text));
        break;
      case Command::Kind::Quit:
        return false;
    }
  }
  return true;
}

}  // namespace brask::app
