/*
 * Builds the per-application data and cache folders from environment values by one shared rule:
 * refuse an unfit name, try the XDG folder, then a fixed place under the home folder. The
 * environment readers only fetch variables and hand them on, so the rule itself can run on given
 * values. Nothing is created on disk, and an empty path means no folder was found.
 */
#include "platform/prefs/UserDataFolder.h"

#include <cstdlib>

namespace Engine {
namespace {
// False for null and for an empty string too, so an unset variable and one set to nothing both
// fall through to the next choice.
bool Absolute(const char* value) { return value && value[0] == '/'; }

// A name that is not one plain folder name would put the data somewhere else.
bool PlainName(std::string_view application) {
  // A slash is refused anywhere: joining a path with an absolute right-hand side such as "/etc"
  // would drop the base folder entirely.
  return !application.empty() && application != "." && application != ".." &&
         application.find('/') == std::string_view::npos;
}
}  // namespace

std::filesystem::path UserDataFolder::Default(std::string_view application) {
  return From(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"), application);
}

std::filesystem::path UserDataFolder::From(const char* xdgDataHome, const char* home, std::string_view application) {
  if (!PlainName(application)) return {};
  if (Absolute(xdgDataHome)) return std::filesystem::path(xdgDataHome) / application;
  if (Absolute(home)) return std::filesystem::path(home) / ".local" / "share" / application;
  return {};
}

std::filesystem::path UserDataFolder::DefaultCache(std::string_view application) {
  return CacheFrom(std::getenv("XDG_CACHE_HOME"), std::getenv("HOME"), application);
}

std::filesystem::path UserDataFolder::CacheFrom(const char* xdgCacheHome, const char* home,
                                                std::string_view application) {
  if (!PlainName(application)) return {};
  if (Absolute(xdgCacheHome)) return std::filesystem::path(xdgCacheHome) / application;
  if (Absolute(home)) return std::filesystem::path(home) / ".cache" / application;
  return {};
}

}  // namespace Engine
