#pragma once
// What a script (or a player) can operate in a level, read without playing it: each control
// scheme with how each of its controls is worked (a key, the mouse, a touch or a drag at an object
// path), and every control that `press` can press, by the object path a script names it with.
// Paths start at the root of the scene or template that holds the control, as they are found
// while the level plays.
#include <filesystem>
#include <string>
#include <vector>

namespace brask::app {

struct LevelControls {
  struct Control {
    std::string action;  // "move", "interact", ...
    std::string how;     // "keys W A S D", "key E", "mouse", "touch PATH", "drag PATH"
  };
  struct Scheme {
    std::string file;  // the level file that holds it
    std::string path;
    std::string type;  // its component type
    std::vector<Control> controls;
  };
  struct Pressable {
    std::string file;
    std::string path;
  };
  std::vector<Scheme> schemes;
  std::vector<Pressable> pressables;  // by file, then in hierarchy order
  std::vector<std::string> problems;  // files that could not be read
};

LevelControls ListControls(const std::filesystem::path& folder);

}  // namespace brask::app
