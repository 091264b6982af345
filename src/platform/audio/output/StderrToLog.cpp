/*
 * Swaps the standard error descriptor for a temporary file in the constructor; the destructor puts
 * it back, then replays the file line by line. A null file marks a swap that failed, and the
 * destructor then does nothing.
 */
#include "platform/audio/output/StderrToLog.h"

#include <unistd.h>

#include <utility>

#include "platform/core/Debug.h"

namespace Engine {

StderrToLog::StderrToLog(std::string prefix) : prefix(std::move(prefix)) {
  std::fflush(stderr);
  file = std::tmpfile();
  if (!file) return;
  saved = dup(STDERR_FILENO);
  if (saved < 0 || dup2(fileno(file), STDERR_FILENO) < 0) {
    if (saved >= 0) close(saved);
    saved = -1;
    std::fclose(file);
    file = nullptr;
  }
}

StderrToLog::~StderrToLog() {
  if (!file) return;
  // Text still buffered must reach the file before the descriptor is switched back.
  std::fflush(stderr);
  dup2(saved, STDERR_FILENO);
  close(saved);
  std::rewind(file);
  std::string line;
  for (int c; (c = std::fgetc(file)) != EOF;) {
    if (c != '\n') {
      line += static_cast<char>(c);
      continue;
    }
    if (!line.empty()) Debug::LogDebug(prefix + line);
    line.clear();
  }
  if (!line.empty()) Debug::LogDebug(prefix + line);
  std::fclose(file);
}

}  // namespace Engine
