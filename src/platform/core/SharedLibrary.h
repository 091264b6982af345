#pragma once
// A system library opened when a run first needs it. The window's and the network's libraries
// bring dozens of dependencies each; a headless run that never opens a window or a download then
// never pays for loading them. An opened library stays loaded until the process ends (its
// threads and exit handlers may still run code from it).
#include <initializer_list>
#include <string>

namespace Engine {

class SharedLibrary {
 public:
  // Opens the first of `names` that loads, or answers null with every name tried and the
  // loader's reason in `error`. The same library opened twice is the same handle.
  static void* Open(std::initializer_list<const char*> names, std::string& error);
  // A function of an opened library, or null with the missing name in `error`.
  static void* Find(void* library, const char* name, std::string& error);

  // Fills each pointer of a table from the library's symbols of the same names; false with the
  // first missing one in `error`. `Each` calls a functor with (const char* name, void** slot).
  template <typename Each>
  static bool Bind(void* library, Each&& each, std::string& error) {
    bool ok = true;
    each([&](const char* name, void** slot) {
      if (!ok) return;
      *slot = Find(library, name, error);
      ok = *slot != nullptr;
    });
    return ok;
  }
};

}  // namespace Engine
