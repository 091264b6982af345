/*
 * Keeps one table of key names and codes, which serves the lookups in both directions and the
 * registration of the enum for reflection. The lookups are linear searches that return the first
 * match.
 */
#include "platform/input/KeyCode.h"


#include <string>
#include <utility>
#include <vector>

#include "platform/reflection/Reflection.h"

namespace Engine {
namespace {
// A function-local static is built on first use, so keyCodeRegistration can read the table during
// static initialisation.
const std::vector<std::pair<std::string, KeyCode>>& Names() {
  static const std::vector<std::pair<std::string, KeyCode>> names = [] {
    std::vector<std::pair<std::string, KeyCode>> all = {
        {"None", KeyCode::None},           {"Backspace", KeyCode::Backspace},   {"Tab", KeyCode::Tab},
        {"Return", KeyCode::Return},       {"Escape", KeyCode::Escape},         {"Space", KeyCode::Space},
        {"Delete", KeyCode::Delete},       {"UpArrow", KeyCode::UpArrow},       {"DownArrow", KeyCode::DownArrow},
        {"RightArrow", KeyCode::RightArrow}, {"LeftArrow", KeyCode::LeftArrow}, {"RightShift", KeyCode::RightShift},
        {"LeftShift", KeyCode::LeftShift}, {"RightControl", KeyCode::RightControl},
        {"LeftControl", KeyCode::LeftControl}, {"RightAlt", KeyCode::RightAlt}, {"LeftAlt", KeyCode::LeftAlt},
    };
    // These three loops rely on enumerators that follow each other without gaps: i = 7 gives
    // "Alpha7" with 48 + 7 = 55, i = 22 gives "W" with 97 + 22 = 119, and i = 11 gives "F12" with
    // 282 + 11 = 293.
    for (int i = 0; i < 10; ++i)
      all.emplace_back("Alpha" + std::to_string(i), static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + i));
    for (int i = 0; i < 26; ++i)
      all.emplace_back(std::string(1, static_cast<char>('A' + i)), static_cast<KeyCode>(static_cast<int>(KeyCode::A) + i));
    for (int i = 0; i < 12; ++i)
      all.emplace_back("F" + std::to_string(i + 1), static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + i));
    return all;
  }();
  return names;
}

struct KeyCodeRegistration {
  KeyCodeRegistration() {
    EnumInfo info;
    info.name = "KeyCode";
    info.type = typeid(KeyCode);
    for (const auto& [name, code] : Names()) info.values.emplace_back(name, static_cast<int64_t>(code));
    TypeRegistry::Instance().AddEnum(std::move(info));
  }
};
[[maybe_unused]] const KeyCodeRegistration keyCodeRegistration;
}  // namespace

// "None" is in the table too, so it yields KeyCode::None and not an empty optional.
std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
  for (const auto& [n, code] : Names())
    if (n == name) return code;
  return std::nullopt;
}

// The view points into the static table, so it stays valid after the return.
std::string_view KeyName(KeyCode code) {
  for (const auto& [n, c] : Names())
    if (c == code) return n;
  return {};
}

}  // namespace Engine
