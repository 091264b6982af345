#include <gtest/gtest.h>

#include "platform/core/Debug.h"

namespace {

using Engine::Debug;
using Engine::LogLevel;

// Debug lines are for whoever follows the engine's inner work: a capture (a test, the play
// command's own sink) gets every line, while stderr shows debug lines only once asked to.
TEST(DebugLogTest, a_capture_gets_debug_lines_and_stderr_shows_them_only_once_asked) {
  {
    Engine::LogCapture log;
    Debug::LogDebug("view shown");
    Debug::Log("scene loaded");
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Debug);
    EXPECT_EQ(log.Text(), "[debug] view shown\nscene loaded\n");
  }
  ASSERT_FALSE(Debug::DebugLinesShown());
  testing::internal::CaptureStderr();
  Debug::LogDebug("hidden");
  Debug::ShowDebugLines(true);
  Debug::LogDebug("shown");
  Debug::ShowDebugLines(false);
  Debug::LogWarning("warned");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "[debug] shown\n[warning] warned\n");
}

}  // namespace
