/*
 * Sends each line to the installed sink or, without one, to stderr. The sink and the debug switch
 * are process-wide function-local statics, ready on first use. LogCapture installs a sink that
 * appends to its own lines and puts the previous one back when it dies, so nested captures must
 * end in reverse order.
 */
#include "platform/core/Debug.h"

#include <cstdio>

namespace Engine {
namespace {
Debug::Sink& CurrentSink() {
  static Debug::Sink sink;
  return sink;
}
bool& DebugShown() {
  static bool shown = false;
  return shown;
}
const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return "[debug] ";
    case LogLevel::Warning: return "[warning] ";
    case LogLevel::Error: return "[error] ";
    // Info lines carry no prefix.
    default: return "";
  }
}
}  // namespace

void Debug::LogDebug(std::string_view message) { Write(LogLevel::Debug, message); }
void Debug::Log(std::string_view message) { Write(LogLevel::Info, message); }
void Debug::LogWarning(std::string_view message) { Write(LogLevel::Warning, message); }
void Debug::LogError(std::string_view message) { Write(LogLevel::Error, message); }

void Debug::Write(LogLevel level, std::string_view message) {
  auto& sink = CurrentSink();
  if (sink) {
    sink(level, message);
    return;
  }
  // Checked only after the sink, so the switch limits stderr alone.
  if (level == LogLevel::Debug && !DebugShown()) return;
  // A string_view need not end in a null character, so its length is passed as the precision.
  std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(message.size()), message.data());
}

void Debug::ShowDebugLines(bool show) { DebugShown() = show; }
bool Debug::DebugLinesShown() { return DebugShown(); }

Debug::Sink Debug::SetSink(Sink sink) {
  Sink previous = std::move(CurrentSink());
  CurrentSink() = std::move(sink);
  return previous;
}

LogCapture::LogCapture() {
  // The sink holds this object's address, which is why a LogCapture cannot be copied. An outer
  // sink receives nothing while this one is installed.
  previous = Debug::SetSink([this](LogLevel level, std::string_view text) {
    lines.push_back({level, std::string(text)});
  });
}

LogCapture::~LogCapture() { Debug::SetSink(std::move(previous)); }

bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

// Counts lines, not occurrences: a line "aaaa" adds 1 for "aa". An empty text matches every line,
// and prefixes are not searched.
size_t LogCapture::Count(std::string_view text) const {
  size_t n = 0;
  for (const auto& line : lines)
    if (line.text.find(text) != std::string::npos) ++n;
  return n;
}

std::string LogCapture::Text() const {
  std::string all;
  for (const auto& line : lines) {
    all += Prefix(line.level);
    all += line.text;
    all += '\n';
  }
  return all;
}

}  // namespace Engine
