#pragma once
// While it lives, what the process writes on its standard error goes to a file of its own; when it
// dies, each line of it becomes a debug line of the developer log, after `prefix`. The libraries
// under the audio device (ALSA's configuration messages) write there directly, not through SDL,
// and their lines say nothing a player can act on: the device's own error tells what failed.
// Only the main thread should write on stderr meanwhile; whatever does is kept, not lost.
#include <cstdio>
#include <string>

namespace Engine {

class StderrToLog {
 public:
  explicit StderrToLog(std::string prefix);
  ~StderrToLog();
  StderrToLog(const StderrToLog&) = delete;
  StderrToLog& operator=(const StderrToLog&) = delete;

 private:
  std::string prefix;
  std::FILE* file = nullptr;
  int saved = -1;  // the descriptor stderr had
};

}  // namespace Engine
