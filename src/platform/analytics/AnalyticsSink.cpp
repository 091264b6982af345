/*
 * Appends analytics events to a file, one JSON object per line. The static Analytics functions
 * pass an event to the installed sink or drop it when there is none; the sink builds the text with
 * Line, writes it and flushes. The file handle doubles as the sink's state: once an open or a
 * write has failed it is null, and later events are dropped without another warning.
 */
#include "platform/analytics/AnalyticsSink.h"

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>
#include <ctime>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/core/Debug.h"
#include "platform/core/Time.h"

namespace Engine {

namespace {
nlohmann::ordered_json ToJson(const AnalyticsValue& value) {
  struct Visitor {
    nlohmann::ordered_json operator()(const std::string& v) const { return v; }
    nlohmann::ordered_json operator()(bool v) const { return v; }
    nlohmann::ordered_json operator()(std::int32_t v) const { return v; }
    nlohmann::ordered_json operator()(float v) const {
      // JSON has no NaN or infinity, so these are written as null.
      if (!std::isfinite(v)) return nullptr;
      // Through the float's shortest text, so 0.1f reads back as 0.1 rather than 0.10000000149.
      return std::stod(fmt::format("{}", v));
    }
  };
  return std::visit(Visitor{}, value);
}

std::string UtcNow() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  // Keeps only the part below a second: 1234567 milliseconds give 567. The {:03} below pads it, so
  // 7 prints as 007.
  const auto millis =
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
  return fmt::format("{}.{:03}Z", text, millis);
}
}  // namespace

AnalyticsSink::AnalyticsSink(std::filesystem::path file) : path(std::move(file)) {
  std::error_code error;
  // The error is not examined, because a folder that could not be made shows up as a failed fopen,
  // which is reported.
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), error);
  // Append mode keeps the events of earlier runs. The parameter hides the member of the same name,
  // hence this->.
  this->file = std::fopen(path.c_str(), "ab");
  if (!this->file)
    Debug::LogWarning(fmt::format("Analytics: cannot open '{}' ({}); events are not recorded", path.string(),
                                  std::strerror(errno)));
}

AnalyticsSink::~AnalyticsSink() { Close(); }

void AnalyticsSink::Close() {
  if (file) std::fclose(file);
  // Makes a second Close do nothing, as when the destructor follows a failed write.
  file = nullptr;
}

std::string AnalyticsSink::Line(std::string_view eventName, const AnalyticsParameters& parameters, double time,
                                std::string_view utc) {
  // The ordered type writes keys as inserted, where plain nlohmann::json would sort them.
  nlohmann::ordered_json line;
  line["event"] = eventName;
  // Made as an array up front, so an event without parameters writes [] rather than null.
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const auto& [name, value] : parameters) {
    nlohmann::ordered_json item;
    item["name"] = name;
    item["value"] = ToJson(value);
    list.push_back(std::move(item));
  }
  line["parameters"] = std::move(list);
  line["time"] = time;
  line["utc"] = utc;
  // Names come from level data: bytes that are not UTF-8 are replaced rather than thrown on.
  return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void AnalyticsSink::CustomEvent(std::string_view eventName, const AnalyticsParameters& parameters) {
  if (!file) return;
  const std::string text = Line(eventName, parameters, Time::UnscaledTime(), UtcNow()) + "\n";
  // Flushing per event means a later crash of the program does not lose lines already written. A
  // short write counts as a failure and ends recording.
  if (std::fwrite(text.data(), 1, text.size(), file) != text.size() || std::fflush(file) != 0) {
    Debug::LogWarning(fmt::format("Analytics: cannot write '{}' ({}); events are not recorded from now on",
                                  path.string(), std::strerror(errno)));
    Close();
  }
}

namespace {
AnalyticsSink*& Installed() {
  static AnalyticsSink* installed = nullptr;
  return installed;
}
}  // namespace

// Scopes nest and must end innermost first, since each puts back the sink it found; the sink has
// to outlive its scope.
Analytics::Scope::Scope(AnalyticsSink& sink) : previous(Installed()) { Installed() = &sink; }
Analytics::Scope::~Scope() { Installed() = previous; }

bool Analytics::HasSink() { return Installed() != nullptr; }

void Analytics::CustomEvent(std::string_view eventName, const AnalyticsParameters& parameters) {
  if (Installed()) Installed()->CustomEvent(eventName, parameters);
}

void Analytics::SimpleEvent(std::string_view eventName) {
  if (Installed()) Installed()->SimpleEvent(eventName);
}

}  // namespace Engine
