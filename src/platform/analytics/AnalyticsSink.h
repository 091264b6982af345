#pragma once
// The platform's analytics service: every event is appended to a file as one JSON object per line,
//   {"event":"LevelStart","parameters":[{"name":"Mode","value":"Easy"},...],"time":1.25,"utc":"..."}
// with parameters in the order given and their JSON types kept (strings, booleans, integers,
// floats; a float that is not finite is null); "time" is the unscaled seconds since start and
// "utc" the wall clock (ISO 8601). Each line is flushed as it is written, so a crash loses no
// event. A file that cannot be opened or written is one developer-log warning, and the events are
// dropped from then on; nothing throws.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace Engine {

using AnalyticsValue = std::variant<std::string, bool, std::int32_t, float>;
using AnalyticsParameters = std::vector<std::pair<std::string, AnalyticsValue>>;

class AnalyticsSink {
 public:
  // Appends to `file` (created when missing; its folder too).
  explicit AnalyticsSink(std::filesystem::path file);
  ~AnalyticsSink();
  AnalyticsSink(const AnalyticsSink&) = delete;
  AnalyticsSink& operator=(const AnalyticsSink&) = delete;

  void CustomEvent(std::string_view eventName, const AnalyticsParameters& parameters);
  void SimpleEvent(std::string_view eventName) { CustomEvent(eventName, {}); }

  const std::filesystem::path& File() const { return path; }
  bool IsOpen() const { return file != nullptr; }
  // The line written for an event, without its newline.
  static std::string Line(std::string_view eventName, const AnalyticsParameters& parameters, double time,
                          std::string_view utc);

 private:
  void Close();

  std::filesystem::path path;
  std::FILE* file = nullptr;
};

// The current sink, reached statically so any game code can send an event. The application
// (or a test) installs one with a Scope; with none installed events are dropped.
class Analytics {
 public:
  class Scope {
   public:
    explicit Scope(AnalyticsSink& sink);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    AnalyticsSink* previous;
  };

  static bool HasSink();
  static void CustomEvent(std::string_view eventName, const AnalyticsParameters& parameters);
  static void SimpleEvent(std::string_view eventName);
};

}  // namespace Engine
