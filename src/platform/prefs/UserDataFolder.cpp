#include "platform/prefs/UserDataFolder.h"

#include <cstdlib>

namespace Engine {
namespace {
bool Absolute(const char* value) { return value && value[0] == '/'; }
}  // namespace

std::filesystem::path UserDataFolder::Default() {
  return From(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

std::filesystem::path UserDataFolder::From(const char* xdgDataHome, const char* home) {
  if (Absolute(xdgDataHome)) return std::filesystem::path(xdgDataHome) / "brask";
  if (Absolute(home)) return std::filesystem::path(home) / ".local" / "share" / "brask";
  return {};
}

}  // namespace Engine
