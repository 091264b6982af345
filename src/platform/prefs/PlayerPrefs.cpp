/*
 * Holds one process-wide pointer to the current preference store. Each Scope saves the pointer it
 * replaces and puts it back, so nested scopes must end in reverse order of their creation.
 */
#include "platform/prefs/PlayerPrefs.h"

#include <stdexcept>

namespace Engine {
namespace {
PreferenceStore*& Current() {
  static PreferenceStore* current = nullptr;
  return current;
}
}  // namespace

PlayerPrefs::Scope::Scope(PreferenceStore& store) : previous(Current()) { Current() = &store; }
PlayerPrefs::Scope::~Scope() { Current() = previous; }

bool PlayerPrefs::HasStore() { return Current() != nullptr; }

PreferenceStore& PlayerPrefs::Store() {
  if (!Current())
    throw std::logic_error(
        "PlayerPrefs: no preference store is installed; open a PreferenceStore and install it with "
        "PlayerPrefs::Scope before using preferences");
  return *Current();
}

}  // namespace Engine
