#pragma once
// A 16-bit stereo WAVE file written as its samples come, so a recording of any length holds only
// one block in memory. The header's sizes are filled in by Finish. A file that is not finished,
// or whose writing failed (a full disk, say), is removed rather than left to pass for the whole
// recording; a write error is kept and reported by Finish, naming the file and the reason.
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class WavFileWriter {
 public:
  // Null with `error` set when the file cannot be created.
  static std::unique_ptr<WavFileWriter> Create(const std::filesystem::path& file, int rate, std::string& error);
  ~WavFileWriter();
  WavFileWriter(const WavFileWriter&) = delete;
  WavFileWriter& operator=(const WavFileWriter&) = delete;

  // Appends `frames` interleaved stereo frames.
  void Append(const float* samples, size_t frames);
  // Writes the sizes and closes the file; false with `error` set when any write failed.
  bool Finish(std::string& error);
  size_t Frames() const { return frames; }

 private:
  WavFileWriter(std::filesystem::path file, std::FILE* out, int rate) : file(std::move(file)), out(out), rate(rate) {}
  void Fail(int code);
  void Discard();

  std::filesystem::path file;
  std::FILE* out;
  int rate;
  size_t frames = 0;
  int failure = 0;  // the first errno of a failed write
  std::vector<unsigned char> bytes;
};

}  // namespace Engine
