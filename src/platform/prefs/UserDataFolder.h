#pragma once
// Where the game keeps what it saves for the user: $XDG_DATA_HOME/brask, else
// $HOME/.local/share/brask. The executable's --data-dir and tests override it.
#include <filesystem>

namespace Engine {

class UserDataFolder {
 public:
  // From the process environment; empty when neither variable gives an absolute folder.
  static std::filesystem::path Default();
  // The same rule on given values (null for unset). A relative XDG_DATA_HOME is ignored, as the
  // XDG base-directory rules require.
  static std::filesystem::path From(const char* xdgDataHome, const char* home);
};

}  // namespace Engine
