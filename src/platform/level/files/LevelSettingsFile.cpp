#include "platform/level/files/LevelSettingsFile.h"

#include <system_error>

#include <fmt/format.h>

#include "platform/core/Debug.h"
#include "platform/level/files/LevelDataError.h"

namespace Engine {

std::optional<nlohmann::json> ReadLevelSettingsFile(const std::filesystem::path& file, std::string_view outcome) {
  std::error_code ec;
  if (!std::filesystem::exists(std::filesystem::symlink_status(file, ec))) return std::nullopt;
  // Read and parsed as every level file is: errors name this file, its line and column.
  try {
    const std::string label = file.generic_string();
    return ParseLevelJson(ReadLevelFile(file, label, file.parent_path()), label);
  } catch (const LevelDataError& e) {
    Debug::LogError(fmt::format("{}; {}", e.what(), outcome));
    return std::nullopt;
  }
}

}  // namespace Engine
