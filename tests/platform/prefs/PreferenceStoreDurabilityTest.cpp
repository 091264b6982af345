// A writer process is killed at arbitrary moments; whatever it had reported as written must be
// in the store afterwards, and nothing in the store may be torn or half of one write.
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/Debug.h"
#include "platform/prefs/PreferenceStore.h"
#include "support/TempFolder.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

// One iteration writes "i" first, then values derived from it, then reports n on the pipe.
[[noreturn]] void RunWriter(const fs::path& folder, int reportFd) {
  PreferenceStore store(folder);
  for (std::int32_t n = store.GetInt("i", 0) + 1;; ++n) {
    store.SetInt("i", n);
    store.SetFloat("f", static_cast<float>(n) * 0.25f);
    store.SetString("s", "player-" + std::to_string(n));
    store.SetInt("neg", -n);
    if (write(reportFd, &n, sizeof n) != sizeof n) _exit(3);
  }
}

// The first report, or 0 when none comes in time.
std::int32_t FirstReport(int fd, int timeoutMs) {
  pollfd p{fd, POLLIN, 0};
  std::int32_t n = 0;
  if (poll(&p, 1, timeoutMs) <= 0 || read(fd, &n, sizeof n) != sizeof n) return 0;
  return n;
}

// Every report still in the pipe once the writer is dead; answers the last.
std::int32_t DrainReports(int fd, std::int32_t last) {
  std::int32_t n = 0;
  while (read(fd, &n, sizeof n) == sizeof n) last = n;
  return last;
}

TEST(PreferenceStoreDurabilityTest, a_writer_killed_at_any_moment_loses_nothing_it_reported_and_tears_nothing) {
  Testing::TempFolder folder;
  std::mt19937 random(20240611);
  std::uniform_int_distribution<int> pauseMicros(0, 30000);
  std::int32_t reported = 0;

  for (int round = 0; round < 12; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      RunWriter(folder.Path(), fds[1]);
    }
    close(fds[1]);

    const std::int32_t first = FirstReport(fds[0], 10000);
    ASSERT_GT(first, reported) << "the writer reported nothing";
    usleep(static_cast<useconds_t>(pauseMicros(random)));
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer ended on its own: " << status;
    reported = DrainReports(fds[0], first);
    close(fds[0]);

    LogCapture log;
    PreferenceStore store(folder.Path());
    ASSERT_TRUE(store.Persistent());
    EXPECT_TRUE(log.Lines().empty()) << log.Text();

    // Iteration `reported` was complete; the next one may have been cut anywhere.
    const std::int32_t i = store.GetInt("i", -1);
    ASSERT_GE(i, reported);
    ASSERT_LE(i, reported + 1);
    const float f = store.GetFloat("f", -1.0f);
    const std::string s = store.GetString("s", "missing");
    const std::int32_t neg = store.GetInt("neg", 1);
    // Each derived key holds the value of iteration i or, written later in it, of iteration i - 1;
    // keys written later in an iteration are never newer than keys written earlier.
    const std::int32_t fn = static_cast<std::int32_t>(f * 4.0f);
    ASSERT_EQ(static_cast<float>(fn) * 0.25f, f);
    ASSERT_TRUE(fn == i || fn == i - 1) << "f=" << f << " i=" << i;
    ASSERT_EQ(s.rfind("player-", 0), 0u) << s;
    const std::int32_t sn = std::stoi(s.substr(7));
    ASSERT_EQ(s, "player-" + std::to_string(sn));
    ASSERT_TRUE(sn <= fn && sn >= i - 1) << s << " i=" << i;
    ASSERT_TRUE(-neg <= sn && -neg >= i - 1) << "neg=" << neg << " i=" << i;
    ASSERT_GE(std::min({fn, sn, -neg}), reported);
    reported = i;

    for (const auto& entry : fs::directory_iterator(folder.Path()))
      EXPECT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos) << entry.path();
  }
}

}  // namespace
}  // namespace Engine
