#include "platform/level/LevelDataError.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <fmt/format.h>

namespace Engine {

namespace {
// Level files are small; a huge one is a mistake (or hostile), not data.
constexpr std::uintmax_t MaxFileSize = 64u << 20;

// nlohmann's text after its "[json.exception...] parse error at ...: " prefix.
std::string ParseProblem(const std::string& what) {
  const size_t at = what.find("parse error");
  if (at == std::string::npos) return what;
  const size_t colon = what.find(": ", at);
  return colon == std::string::npos ? what : what.substr(colon + 2);
}
}  // namespace

nlohmann::json ParseLevelJson(std::string_view text, std::string_view label) {
  try {
    return nlohmann::json::parse(text.begin(), text.end());
  } catch (const nlohmann::json::parse_error& e) {
    // e.byte counts the characters read, so the offending one is at e.byte - 1.
    const size_t index = std::min(e.byte == 0 ? 0 : e.byte - 1, text.size());
    size_t line = 1;
    size_t lineStart = 0;
    for (size_t i = 0; i < index; ++i) {
      if (text[i] == '\n') {
        ++line;
        lineStart = i + 1;
      }
    }
    throw LevelDataError(
        fmt::format("{}:{}:{}: malformed JSON: {}", label, line, index - lineStart + 1, ParseProblem(e.what())));
  } catch (const nlohmann::json::exception& e) {
    throw LevelDataError(fmt::format("{}: malformed JSON: {}", label, ParseProblem(e.what())));
  }
}

std::string ReadLevelFile(const std::filesystem::path& file, std::string_view label) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) throw LevelDataError(fmt::format("{}: file not found", label));
  const auto size = std::filesystem::file_size(file, error);
  if (error || size > MaxFileSize) throw LevelDataError(fmt::format("{}: file is unreadable or too large", label));
  std::ifstream in(file, std::ios::binary);
  if (!in) throw LevelDataError(fmt::format("{}: file cannot be opened", label));
  std::ostringstream text;
  text << in.rdbuf();
  return std::move(text).str();
}

}  // namespace Engine
