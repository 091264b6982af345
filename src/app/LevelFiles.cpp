/*
 * Tells what a level's JSON files hold by the keys at their root, and gathers the paths of those
 * files in a fixed order.
 */
#include "app/LevelFiles.h"

#include <algorithm>

namespace brask::app {

namespace fs = std::filesystem;

FileKind KindOf(const nlohmann::json& json) {
  if (!json.is_object()) return FileKind::Other;
  // The first match wins: a root with both "type" and "objects" counts as an asset.
  if (json.contains("type")) return FileKind::Asset;
  if (json.contains("objects")) return FileKind::Scene;
  if (json.contains("components") || json.contains("children") || json.contains("template")) return FileKind::Template;
  return FileKind::Other;
}

std::vector<std::string> DataFiles(const fs::path& folder) {
  std::vector<std::string> files;
  std::error_code error;
  for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    if (!it->is_regular_file(error) || it->path().extension() != ".json") continue;
    const std::string relative = it->path().lexically_relative(folder).generic_string();
    // A prefix test: "localization/en.json" is skipped, "ui/localization/en.json" is kept.
    if (relative == "level.json" || relative.rfind("localization/", 0) == 0) continue;
    files.push_back(relative);
  }
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace brask::app
