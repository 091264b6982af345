#pragma once
// Reads an optional JSON settings file of a level folder (the simulated services' ads.json and
// review.json): nothing when the file is absent; an unusable one (malformed JSON, a folder, a link
// out of the level folder) is reported as "<file>[:line:column]: <why>; <outcome>" and gives nothing.
#include <filesystem>
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace Engine {

std::optional<nlohmann::json> ReadLevelSettingsFile(const std::filesystem::path& file, std::string_view outcome);

}  // namespace Engine
