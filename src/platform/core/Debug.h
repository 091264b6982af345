#pragma once
// The developer log: one sink for every line the engine and the game write.
// Lines go to stderr unless a sink is installed (tests capture them with LogCapture). Debug lines
// (the chatter a developer follows, not a player) reach stderr only once shown; a sink gets them all.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class LogLevel { Debug, Info, Warning, Error };

class Debug {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  static void LogDebug(std::string_view message);
  static void Log(std::string_view message);
  static void LogWarning(std::string_view message);
  static void LogError(std::string_view message);
  static void Write(LogLevel level, std::string_view message);

  // Whether debug lines are written to stderr (off by default).
  static void ShowDebugLines(bool show);
  static bool DebugLinesShown();

  // Replaces the sink and returns the previous one; an empty sink restores stderr.
  static Sink SetSink(Sink sink);
};

// Collects every line written while it lives, and restores the previous sink when it dies.
class LogCapture {
 public:
  struct Line {
    LogLevel level;
    std::string text;
  };

  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<Line>& Lines() const { return lines; }
  // True when some line contains the text.
  bool Contains(std::string_view text) const;
  size_t Count(std::string_view text) const;
  void Clear() { lines.clear(); }
  // Every line, one per row, for failure messages.
  std::string Text() const;

 private:
  std::vector<Line> lines;
  Debug::Sink previous;
};

}  // namespace Engine
