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

// How deep objects and arrays may nest in one level file: far beyond any real scene, and well
// short of what copying or building the document recursively can take.
constexpr int MaxLevelJsonDepth = 256;

// Parses JSON text; malformed text throws LevelDataError "<label>:<line>:<column>: malformed JSON: ...",
// a number out of range included; nesting deeper than MaxLevelJsonDepth throws too.
nlohmann::json ParseLevelJson(std::string_view text, std::string_view label);
// Reads a whole file; a missing, unreadable or non-regular one (a folder, a FIFO) throws
// LevelDataError naming `label` and saying which. With `within` set, a file that lies outside that
// folder once symbolic links are followed is refused too.
std::string ReadLevelFile(const std::filesystem::path& file, std::string_view label,
                          const std::filesystem::path& within = {});
// Whether `file`, with its symbolic links followed, lies inside `folder`.
bool InsideFolder(const std::filesystem::path& file, const std::filesystem::path& folder);

}  // namespace Engine
