/*
 * Passes each event to the platform's sink, after copying it into an in-memory record when
 * `eventsToJson` is on. Record turns parameter values into text with ValueText, and DebugJSON
 * later formats the whole record through ToJson. Nothing here clears the record, so it grows for
 * as long as recording stays on.
 */
#include "flow/services/analytics/AnalyticsService.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/analytics/AnalyticsSink.h"
#include "platform/core/Debug.h"
#include "platform/reflection/Reflection.h"

namespace Orvalis::Analytics {

void AnalyticsService::CustomEvent(const std::string& eventName, const AnalyticsParameters& parameters) {
  if (eventsToJson) Record(eventName, parameters);
  Engine::Analytics::CustomEvent(eventName, parameters);
}

void AnalyticsService::SimpleEvent(const std::string& eventName) {
  if (eventsToJson) Record(eventName, {});
  Engine::Analytics::SimpleEvent(eventName);
}

void AnalyticsService::Record(const std::string& eventName, const AnalyticsParameters& parameters) {
  if (!jsonAnalytycs) jsonAnalytycs.emplace();
  // This reference is valid only until the vector grows again, so the event is filled in at once.
  JsonEvent& event = jsonAnalytycs->AllEvents.emplace_back();
  event.eventName = eventName;
  for (const auto& [name, value] : parameters) event.events.push_back({name, ValueText(value)});
}

void AnalyticsService::DebugJSON() const {
  if (!eventsToJson) return;
  Engine::Debug::Log("Analytics=" + ToJson(jsonAnalytycs ? *jsonAnalytycs : JsonAnalytics{}));
}

// Keys come out in the order they are assigned, because ordered_json keeps insertion order. An
// event without parameters still gets an array: a lone "A" gives
// {"AllEvents":[{"eventName":"A","events":[]}]}.
std::string AnalyticsService::ToJson(const JsonAnalytics& record) {
  nlohmann::ordered_json all = nlohmann::ordered_json::array();
  for (const JsonEvent& event : record.AllEvents) {
    nlohmann::ordered_json items = nlohmann::ordered_json::array();
    for (const JsonEvent::JsonEventItem& item : event.events) {
      nlohmann::ordered_json entry;
      entry["parameterName"] = item.parameterName;
      entry["value"] = item.value;
      items.push_back(std::move(entry));
    }
    nlohmann::ordered_json entry;
    entry["eventName"] = event.eventName;
    entry["events"] = std::move(items);
    all.push_back(std::move(entry));
  }
  nlohmann::ordered_json document;
  document["AllEvents"] = std::move(all);
  // Names come from level data: bytes that are not UTF-8 are replaced rather than thrown on.
  return document.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::string AnalyticsService::ValueText(const AnalyticsValue& value) {
  // The overload is picked by the type the value holds. A type added to AnalyticsValue needs its
  // own overload, as an implicit conversion could choose a wrong one: a `const char*` would go to
  // bool.
  struct Visitor {
    std::string operator()(const std::string& v) const { return v; }
    std::string operator()(bool v) const { return v ? "True" : "False"; }
    std::string operator()(std::int32_t v) const { return std::to_string(v); }
    // fmt writes the shortest text that reads back as the same float, so 0.1f gives "0.1", where
    // std::to_string would give "0.100000".
    std::string operator()(float v) const { return fmt::format("{}", v); }
  };
  return std::visit(Visitor{}, value);
}

void AnalyticsService::Reflect(Engine::TypeBuilder<AnalyticsService>& t) {
  t.Field("eventsToJson", &AnalyticsService::eventsToJson);
}

BRASK_REGISTER_COMPONENT(AnalyticsService);

}  // namespace Orvalis::Analytics
