#pragma once
// What one call of `brask`'s entry point writes: its standard output and error go to temporary
// files, read back whole.
#include <cstdio>
#include <string>

namespace brask::testing {

struct PlayOutput {
  std::FILE* out = std::tmpfile();
  std::FILE* err = std::tmpfile();
  PlayOutput() = default;
  PlayOutput(const PlayOutput&) = delete;
  PlayOutput& operator=(const PlayOutput&) = delete;
  ~PlayOutput() {
    std::fclose(out);
    std::fclose(err);
  }
  static std::string Read(std::FILE* f) {
    std::fflush(f);
    std::rewind(f);
    std::string text;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) text.append(buffer, n);
    return text;
  }
  std::string Out() const { return Read(out); }
  std::string Err() const { return Read(err); }
};

}  // namespace brask::testing
