#pragma once
// Level data that cannot be used at all: a missing file, malformed JSON (naming file, line and
// column), a file of the wrong shape. Problems inside usable data are logged and skipped instead.
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace Engine {

class LevelDataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Parses JSON text; malformed text throws LevelDataError "<label>:<line>:<column>: malformed JSON: ...".
nlohmann::json ParseLevelJson(std::string_view text, std::string_view label);
// Reads a whole file; a missing or unreadable one throws LevelDataError naming `label`.
std::string ReadLevelFile(const std::filesystem::path& file, std::string_view label);

}  // namespace Engine
