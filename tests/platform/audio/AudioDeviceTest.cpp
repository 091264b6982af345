// The audio device's libraries keep their own lines off the console: what they write on stderr
// while the device opens becomes debug lines, and a machine without a device is told so once, by
// the caller, from the device's error.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "platform/audio/output/AudioDevice.h"
#include "platform/audio/output/SoundMixer.h"
#include "platform/audio/output/StderrToLog.h"
#include "platform/core/Debug.h"

namespace Engine::Testing {
namespace {

// The process's stderr sent to a file for the test's length, as a console would see it.
struct ConsoleStderr {
  std::FILE* file = std::tmpfile();
  int saved = dup(STDERR_FILENO);
  ConsoleStderr() {
    std::fflush(stderr);
    dup2(fileno(file), STDERR_FILENO);
  }
  ~ConsoleStderr() {
    Restore();
    std::fclose(file);
  }
  void Restore() {
    if (saved < 0) return;
    std::fflush(stderr);
    dup2(saved, STDERR_FILENO);
    close(saved);
    saved = -1;
  }
  std::string Text() {
    std::fflush(stderr);
    std::string text;
    std::rewind(file);
    for (int c; (c = std::fgetc(file)) != EOF;) text += static_cast<char>(c);
    return text;
  }
};

std::string DebugLines(const LogCapture& log) {
  std::string text;
  for (const auto& line : log.Lines())
    if (line.level == LogLevel::Debug) text += line.text + "\n";
  return text;
}

TEST(StderrToLog, what_is_written_on_stderr_meanwhile_becomes_debug_lines_and_stderr_comes_back_after) {
  ConsoleStderr console;
  LogCapture log;
  {
    const StderrToLog capture("lib: ");
    std::fprintf(stderr, "first line\nsecond line\n");
    const char raw[] = "written past stdio\n\nunfinished";
    ASSERT_EQ(write(STDERR_FILENO, raw, sizeof raw - 1), static_cast<ssize_t>(sizeof raw - 1));
  }
  std::fprintf(stderr, "after\n");
  EXPECT_EQ(DebugLines(log), "lib: first line\nlib: second line\nlib: written past stdio\nlib: unfinished\n");
  EXPECT_EQ(console.Text(), "after\n");
}

// On a machine with a sound card the device opens and there is nothing to see here.
TEST(AudioDevice, with_no_card_the_open_fails_with_its_reason_and_the_librarys_lines_stay_off_the_console) {
  setenv("SDL_AUDIODRIVER", "alsa", 1);
  ConsoleStderr console;
  LogCapture log;
  SoundMixer mixer(44100);
  std::string error;
  std::unique_ptr<AudioDevice> device = AudioDevice::Open(mixer, error);
  const std::string written = console.Text();
  console.Restore();
  unsetenv("SDL_AUDIODRIVER");
  if (device) GTEST_SKIP() << "an audio device opened";
  EXPECT_NE(error.find("no audio"), std::string::npos) << error;
  EXPECT_EQ(written, "");
  for (const auto& line : log.Lines()) EXPECT_EQ(line.level, LogLevel::Debug) << line.text;
  // The libraries' lines are kept, for the developer (SDL's ALSA back end fails after ALSA's own
  // configuration has written its complaints).
  if (error.find("ALSA") != std::string::npos)
    EXPECT_NE(DebugLines(log).find("audio: ALSA lib"), std::string::npos) << DebugLines(log);
}

}  // namespace
}  // namespace Engine::Testing
