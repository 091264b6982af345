#pragma once
// Where an application keeps what it saves for the user: $XDG_DATA_HOME/<application>, else
// $HOME/.local/share/<application>. The application names itself (the platform knows no product);
// the executable's --data-dir and tests override the whole folder. What can be made again (baked
// data) goes to the cache folder instead: $XDG_CACHE_HOME/<application>, else
// $HOME/.cache/<application>.
#include <filesystem>
#include <string_view>

namespace Engine {

class UserDataFolder {
 public:
  // From the process environment; empty when neither variable gives an absolute folder.
  static std::filesystem::path Default(std::string_view application);
  // The same rule on given values (null for unset). A relative XDG_DATA_HOME is ignored, as the
  // XDG base-directory rules require. An empty application name gives no folder.
  static std::filesystem::path From(const char* xdgDataHome, const char* home, std::string_view application);

  static std::filesystem::path DefaultCache(std::string_view application);
  static std::filesystem::path CacheFrom(const char* xdgCacheHome, const char* home, std::string_view application);
};

}  // namespace Engine
