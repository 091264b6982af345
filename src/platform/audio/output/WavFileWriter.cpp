/*
 * Streams float samples to disk as 16-bit data behind a header that first claims zero frames and
 * is overwritten by Finish with the true count. The first failure is kept and stops later writes.
 * Every path through Finish closes the stream, so a destructor that still finds it open deletes
 * the file as unfinished.
 */
#include "platform/audio/output/WavFileWriter.h"

#include <cerrno>
#include <cstring>

#include <fmt/format.h>

#include "platform/audio/output/PcmSound.h"

namespace Engine {
namespace {
std::string CannotWrite(const std::filesystem::path& file, int code) {
  return fmt::format("{}: cannot be written ({})", file.string(), std::strerror(code));
}
}  // namespace

std::unique_ptr<WavFileWriter> WavFileWriter::Create(const std::filesystem::path& file, int rate, std::string& error) {
  std::FILE* out = std::fopen(file.c_str(), "wb");
  if (!out) {
    error = CannotWrite(file, errno);
    return nullptr;
  }
  std::unique_ptr<WavFileWriter> writer(new WavFileWriter(file, out, rate));
  const std::vector<unsigned char> header = EncodeWav16Header(rate, 0);
  if (std::fwrite(header.data(), 1, header.size(), out) != header.size()) writer->Fail(errno);
  return writer;
}

WavFileWriter::~WavFileWriter() {
  if (out) Discard();
}

void WavFileWriter::Fail(int code) {
  // The first code wins, since later errors may only follow from it. Zero stands for no failure
  // here, so a failure that left errno at zero is kept as EIO.
  if (failure == 0) failure = code != 0 ? code : EIO;
}

void WavFileWriter::Append(const float* samples, size_t count) {
  frames += count;
  if (failure != 0 || !out) return;
  bytes.clear();
  // A frame holds two floats, left and right: 480 frames encode 960 samples.
  EncodeWav16Samples(samples, count * 2, bytes);
  if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), out) != bytes.size()) Fail(errno);
}

bool WavFileWriter::Finish(std::string& error) {
  // The stream is already closed, as on a second call; with no earlier failure to report, the
  // answer is EBADF.
  if (!out) {
    error = CannotWrite(file, failure != 0 ? failure : EBADF);
    return false;
  }
  if (failure == 0 && std::fflush(out) != 0) Fail(errno);
  if (failure == 0) {
    const std::vector<unsigned char> header = EncodeWav16Header(rate, frames);
    if (std::fseek(out, 0, SEEK_SET) != 0 || std::fwrite(header.data(), 1, header.size(), out) != header.size() ||
        std::fflush(out) != 0)
      Fail(errno);
  }
  if (failure != 0) {
    Discard();
    error = CannotWrite(file, failure);
    return false;
  }
  const int closed = std::fclose(out);
  // fclose gives up the stream even when it fails, so the pointer is cleared first and Discard
  // then only removes the file.
  out = nullptr;
  if (closed != 0) {
    Fail(errno);
    Discard();
    error = CannotWrite(file, failure);
    return false;
  }
  return true;
}

void WavFileWriter::Discard() {
  if (out) std::fclose(out);
  out = nullptr;
  // Devices and the like are left alone.
  std::error_code ignored;
  if (std::filesystem::is_regular_file(file, ignored)) std::filesystem::remove(file, ignored);
}

}  // namespace Engine
