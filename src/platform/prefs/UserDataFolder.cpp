#include "platform/prefs/UserDataFolder.h"

#include <cstdlib>

namespace Engine {
namespace {
bool Absolute(const char* value) { return value && value[0] == '/'; }
}  // namespace

std::filesystem::path UserDataFolder::Default(std::string_view application) {
  return From(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"), application);
}

std::filesystem::path UserDataFolder::From(const char* xdgDataHome, const char* home, std::string_view application) {
  // A name that is not one plain folder name would put the data somewhere else.
  if (application.empty() || application == "." || application == ".." ||
      application.find('/') != std::string_view::npos)
    return {};
  if (Absolute(xdgDataHome)) return std::filesystem::path(xdgDataHome) / application;
  if (Absolute(home)) return std::filesystem::path(home) / ".local" / "share" / application;
  return {};
}

}  // namespace Engine
