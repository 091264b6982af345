#pragma once
// Sends the game's events to the platform's analytics sink. With eventsToJson set in the level data
// it also keeps a copy of every event in a record that DebugJSON writes to the developer log as
// "Analytics=" followed by its JSON form; otherwise nothing is recorded and DebugJSON writes nothing.
#include <optional>
#include <string>
#include <vector>

#include "flow/services/analytics/IAnalyticsService.h"
#include "platform/core/Component.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Orvalis::Analytics {

// The analytics log record: the recorded events in the order sent.
struct JsonEvent {
  struct JsonEventItem {
    std::string parameterName;
    std::string value;  // the value's plain text: "True"/"False", decimal digits, the text itself
  };
  std::string eventName;
  std::vector<JsonEventItem> events;  // empty for an event without parameters
};

struct JsonAnalytics {
  std::vector<JsonEvent> AllEvents;
};

class AnalyticsService final : public Engine::Component, public IAnalyticsService {
 public:
  void CustomEvent(const std::string& eventName, const AnalyticsParameters& parameters) override;
  void SimpleEvent(const std::string& eventName) override;

  // Writes the record to the developer log when eventsToJson is set (an empty record before the
  // first event).
  void DebugJSON() const;
  // The record's JSON form: no indentation, keys in declared order.
  static std::string ToJson(const JsonAnalytics& record);
  // A value's plain text, as the record keeps it.
  static std::string ValueText(const AnalyticsValue& value);

  bool EventsToJson() const { return eventsToJson; }
  void SetEventsToJson(bool value) { eventsToJson = value; }
  // None until the first recorded event.
  const std::optional<JsonAnalytics>& JsonAnalytycs() const { return jsonAnalytycs; }

  static void Reflect(Engine::TypeBuilder<AnalyticsService>& t);

 private:
  void Record(const std::string& eventName, const AnalyticsParameters& parameters);

  bool eventsToJson = false;  // authored
  std::optional<JsonAnalytics> jsonAnalytycs;
};

}  // namespace Orvalis::Analytics
