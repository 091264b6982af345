/*
 * Reads an optional settings file, testing for it first so that absence passes silently and only
 * text that fails to parse is logged.
 */
#include "platform/level/LevelSettingsFile.h"

#include <fstream>
#include <system_error>

#include <fmt/format.h>

#include "platform/core/Debug.h"

namespace Engine {

std::optional<nlohmann::json> ReadLevelSettingsFile(const std::filesystem::path& file, std::string_view outcome) {
  std::error_code ec;
  // The error_code overload keeps a failed status query from throwing, so such a file counts as
  // absent.
  if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
  std::ifstream in(file);
  try {
    return nlohmann::json::parse(in);
  } catch (const nlohmann::json::parse_error& e) {
    Debug::LogError(fmt::format("{}: not valid JSON ({}); {}", file.generic_string(), e.what(), outcome));
    return std::nullopt;
  }
}

}  // namespace Engine
