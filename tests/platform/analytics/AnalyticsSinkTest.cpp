// Analytics sink: events appended as JSON lines with their parameters' order and types, kept
// across runs, and an unusable file that drops events after one warning.
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/analytics/AnalyticsSink.h"
#include "platform/core/Debug.h"
#include "support/TempFolder.h"

namespace Engine {
namespace {

// Parses each line on its own, and a line that is not complete JSON throws and fails the test. A
// file that cannot be read gives an empty list, so callers check the size before indexing.
std::vector<nlohmann::json> ReadLines(const std::filesystem::path& file) {
  std::vector<nlohmann::json> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  return lines;
}

TEST(AnalyticsSinkTest, writes_one_json_object_per_event_with_parameters_in_order_and_types_kept) {
  Testing::TempFolder data;
  const auto file = data / "analytics.jsonl";
  {
    // The block closes this sink before the second one opens the same file, as two runs of the
    // game would.
    AnalyticsSink sink(file);
    sink.SimpleEvent("StartSession");
    // One parameter for each type: text, boolean, integer and float. The last name holds a quote
    // and a line break, which must be written escaped, or the event would spread over two lines
    // and ReadLines would fail to parse it.
    sink.CustomEvent("PlayerDead", {{"GameMode", std::string("Hard")},
                                    {"WithTraps", false},
                                    {"Lifes", 2},
                                    {"Ratio", 0.1f},
                                    {"Quote \"\n", std::string("\xC3\xA9t\xC3\xA9")}});
    // Flushed as written: readable while the sink is still open.
    ASSERT_EQ(ReadLines(file).size(), 2u);
  }
  {
    AnalyticsSink again(file);  // a later run appends
    // The byte FF never occurs in valid UTF-8, so the sink has to replace it before it can write
    // the name as JSON.
    again.CustomEvent("Bad\xFF", {});
  }

  const std::vector<nlohmann::json> lines = ReadLines(file);
  // Two events from the first run and one from the second: reopening did not truncate the file.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0]["event"], "StartSession");
  EXPECT_EQ(lines[0]["parameters"], nlohmann::json::array());
  EXPECT_TRUE(lines[0]["time"].is_number());
  EXPECT_TRUE(lines[0]["utc"].is_string());

  const nlohmann::json& parameters = lines[1]["parameters"];
  ASSERT_EQ(parameters.size(), 5u);
  EXPECT_EQ(parameters[0], (nlohmann::json{{"name", "GameMode"}, {"value", "Hard"}}));
  EXPECT_TRUE(parameters[1]["value"].is_boolean());
  EXPECT_EQ(parameters[1]["value"], false);
  EXPECT_TRUE(parameters[2]["value"].is_number_integer());
  EXPECT_EQ(parameters[2]["value"], 2);
  EXPECT_TRUE(parameters[3]["value"].is_number_float());
  EXPECT_EQ(parameters[3]["value"].get<double>(), 0.1);  // the float's shortest text, not 0.10000000149
  EXPECT_EQ(parameters[4]["name"], "Quote \"\n");
  EXPECT_EQ(parameters[4]["value"], "\xC3\xA9t\xC3\xA9");
  EXPECT_EQ(lines[2]["event"], "Bad\xEF\xBF\xBD");  // an invalid byte becomes U+FFFD
}

TEST(AnalyticsSinkTest, a_file_that_cannot_be_opened_is_one_warning_and_events_are_dropped) {
  LogCapture log;
  Testing::TempFolder data;
  // A plain file stands where the sink's path needs a folder, so the open fails and no folder can
  // be created in its place.
  std::ofstream(data / "occupied") << "a file where a folder should be";
  AnalyticsSink sink(data / "occupied" / "analytics.jsonl");
  EXPECT_FALSE(sink.IsOpen());
  sink.SimpleEvent("StartSession");
  sink.CustomEvent("StartGame", {{"Language", 1}});
  // The single line comes from the failed open; the two events sent afterwards add none.
  ASSERT_EQ(log.Lines().size(), 1u) << log.Text();
  EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
  EXPECT_TRUE(log.Contains("Analytics: cannot open")) << log.Text();
  EXPECT_TRUE(log.Contains("occupied/analytics.jsonl"));
}

TEST(AnalyticsSinkTest, events_go_to_the_installed_sink_and_are_dropped_without_one) {
  Testing::TempFolder data;
  // Without an installed sink the static calls do nothing, so game code can send events without
  // testing for one.
  Analytics::SimpleEvent("Nowhere");
  {
    AnalyticsSink sink(data / "analytics.jsonl");
    // Declared after the sink, so the scope uninstalls it before the sink itself is destroyed.
    Analytics::Scope scope(sink);
    EXPECT_TRUE(Analytics::HasSink());
    Analytics::CustomEvent("Somewhere", {{"Count", 1}});
  }
  EXPECT_FALSE(Analytics::HasSink());
  Analytics::SimpleEvent("Nowhere");
  const std::vector<nlohmann::json> lines = ReadLines(data / "analytics.jsonl");
  // One line in the file means that neither "Nowhere" event, before or after the scope, reached
  // the sink.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["event"], "Somewhere");
}

}  // namespace
}  // namespace Engine
