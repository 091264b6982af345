/*
 * Writes a buffer through C stdio, keeps the first error met on the way to the close, and removes
 * a partly written regular file before reporting it.
 */
#include "platform/files/WriteWholeFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fmt/format.h>

namespace Engine {

bool WriteWholeFile(const std::filesystem::path& file, const void* data, std::size_t size, std::string& error) {
  const auto fail = [&](int code) {
    error = fmt::format("{}: cannot be written ({})", file.string(), std::strerror(code));
    return false;
  };
  std::FILE* out = std::fopen(file.c_str(), "wb");
  if (!out) return fail(errno);
  // With size 0 the data pointer is not used, so it may be null.
  const std::size_t written = size == 0 ? 0 : std::fwrite(data, 1, size, out);
  int code = written == size ? 0 : (errno != 0 ? errno : EIO);
  // Buffered bytes may leave the process only here or in fclose, so both are checked; a later
  // failure does not replace the first code.
  if (std::fflush(out) != 0 && code == 0) code = errno;
  if (std::fclose(out) != 0 && code == 0) code = errno;
  if (code != 0) {
    // A truncated file would pass for the real one; devices and the like are left alone.
    std::error_code ignored;
    if (std::filesystem::is_regular_file(file, ignored)) std::filesystem::remove(file, ignored);
    return fail(code);
  }
  return true;
}

}  // namespace Engine
