#include "platform/level/files/LevelDataError.h"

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

namespace {
struct TooDeep {};

// "<label>:<line>:<column>" of the character at `index`.
std::string Place(std::string_view text, std::string_view label, size_t index) {
  index = std::min(index, text.size());
  size_t line = 1;
  size_t lineStart = 0;
  for (size_t i = 0; i < index; ++i) {
    if (text[i] == '\n') {
      ++line;
      lineStart = i + 1;
    }
  }
  return fmt::format("{}:{}:{}", label, line, index - lineStart + 1);
}

// Where a number the parser could not hold ("1e400") stands: the first such token outside a string.
size_t FindNumber(std::string_view text, std::string_view number) {
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (text.substr(i, number.size()) == number) {
      return i;
    }
  }
  return std::string_view::npos;
}

// Builds the document as nlohmann's own DOM parser does and counts the nesting on the way, so
// the depth costs nothing beyond the parse (a parser callback would rescan each container).
class DepthLimitedBuilder {
 public:
  using json = nlohmann::json;
  explicit DepthLimitedBuilder(json& result) : dom(result, true) {}

  bool null() { return dom.null(); }
  bool boolean(bool v) { return dom.boolean(v); }
  bool number_integer(json::number_integer_t v) { return dom.number_integer(v); }
  bool number_unsigned(json::number_unsigned_t v) { return dom.number_unsigned(v); }
  bool number_float(json::number_float_t v, const json::string_t& s) { return dom.number_float(v, s); }
  bool string(json::string_t& v) { return dom.string(v); }
  bool binary(json::binary_t& v) { return dom.binary(v); }
  bool start_object(std::size_t n) { return Deeper() && dom.start_object(n); }
  bool key(json::string_t& v) { return dom.key(v); }
  bool end_object() { return Shallower() && dom.end_object(); }
  bool start_array(std::size_t n) { return Deeper() && dom.start_array(n); }
  bool end_array() { return Shallower() && dom.end_array(); }
  // Templated as the DOM parser's own, so the exception keeps its type when thrown.
  template <class Exception>
  bool parse_error(std::size_t position, const std::string& token, const Exception& e) {
    return dom.parse_error(position, token, e);
  }

 private:
  bool Deeper() {
    if (++depth > MaxLevelJsonDepth) throw TooDeep{};
    return true;
  }
  bool Shallower() {
    --depth;
    return true;
  }
  nlohmann::detail::json_sax_dom_parser<json> dom;
  int depth = 0;
};
}  // namespace

nlohmann::json ParseLevelJson(std::string_view text, std::string_view label) {
  try {
    // The parser itself keeps no recursion, but every later copy and build of the document does.
    nlohmann::json result;
    DepthLimitedBuilder builder(result);
    nlohmann::json::sax_parse(text.begin(), text.end(), &builder);
    return result;
  } catch (const TooDeep&) {
    throw LevelDataError(fmt::format("{}: objects and arrays nest deeper than {} levels", label, MaxLevelJsonDepth));
  } catch (const nlohmann::json::parse_error& e) {
    // e.byte counts the characters read, so the offending one is at e.byte - 1.
    throw LevelDataError(
        fmt::format("{}: malformed JSON: {}", Place(text, label, e.byte == 0 ? 0 : e.byte - 1), ParseProblem(e.what())));
  } catch (const nlohmann::json::out_of_range& e) {
    // "number overflow parsing '1e400'": the parser gives no place, so find the number.
    const std::string what = e.what();
    const size_t open = what.find('\'');
    const size_t close = open == std::string::npos ? open : what.find('\'', open + 1);
    if (close != std::string::npos) {
      const std::string number = what.substr(open + 1, close - open - 1);
      if (const size_t at = FindNumber(text, number); at != std::string_view::npos)
        throw LevelDataError(fmt::format("{}: malformed JSON: the number {} is out of range", Place(text, label, at), number));
    }
    throw LevelDataError(fmt::format("{}: malformed JSON: {}", label, ParseProblem(what)));
  } catch (const nlohmann::json::exception& e) {
    throw LevelDataError(fmt::format("{}: malformed JSON: {}", label, ParseProblem(e.what())));
  }
}

bool InsideFolder(const std::filesystem::path& file, const std::filesystem::path& folder) {
  std::error_code error;
  const std::filesystem::path root = std::filesystem::weakly_canonical(folder, error);
  if (error) return false;
  const std::filesystem::path real = std::filesystem::weakly_canonical(file, error);
  if (error) return false;
  auto r = root.begin();
  auto f = real.begin();
  for (; r != root.end() && !r->empty(); ++r, ++f)
    if (f == real.end() || *r != *f) return false;
  return true;
}

std::string ReadLevelFile(const std::filesystem::path& file, std::string_view label, const std::filesystem::path& within) {
  std::error_code error;
  const auto status = std::filesystem::status(file, error);
  if (!std::filesystem::exists(status)) throw LevelDataError(fmt::format("{}: file not found", label));
  if (std::filesystem::is_directory(status))
    throw LevelDataError(fmt::format("{}: is a folder, not a file", label));
  if (!std::filesystem::is_regular_file(status))
    throw LevelDataError(fmt::format("{}: is not a regular file (a FIFO, socket or device)", label));
  if (!within.empty() && !InsideFolder(file, within))
    throw LevelDataError(fmt::format("{}: leads outside the level folder (through a symbolic link); refused", label));
  const auto size = std::filesystem::file_size(file, error);
  if (error || size > MaxFileSize) throw LevelDataError(fmt::format("{}: file is unreadable or too large", label));
  std::ifstream in(file, std::ios::binary);
  if (!in) throw LevelDataError(fmt::format("{}: file cannot be opened", label));
  std::ostringstream text;
  text << in.rdbuf();
  return std::move(text).str();
}

}  // namespace Engine
