#pragma once
// Writes a whole output file (a screenshot, a recording) and says whether it truly landed: a
// failed open, a short write and a failed flush or close (a full disk, a read-only folder) are
// all failures, each naming the file and the system's reason in `error`.
#include <cstddef>
#include <filesystem>
#include <string>

namespace Engine {

bool WriteWholeFile(const std::filesystem::path& file, const void* data, std::size_t size, std::string& error);

}  // namespace Engine
