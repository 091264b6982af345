#pragma once
// Reads an optional JSON settings file of a level folder (the simulated services' ads.json and
// review.json): nothing when the file is absent; a malformed one is reported as
// "<file>: not valid JSON (<why>); <outcome>" and gives nothing.
#include <filesystem>
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace Engine {

std::optional<nlohmann::json> ReadLevelSettingsFile(const std::filesystem::path& file, std::string_view outcome);

}  // namespace Engine
