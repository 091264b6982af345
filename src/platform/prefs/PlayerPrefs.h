#pragma once
// The app-wide preference store, reached statically so any game code can read and write it.
// The application (or a test) opens a PreferenceStore and installs it with a Scope for as long as
// it runs; using PlayerPrefs with none installed is a programming error and throws.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/prefs/PreferenceStore.h"

namespace Engine {

class PlayerPrefs {
 public:
  // Makes `store` the current one while it lives; the previous one comes back when it dies.
  class Scope {
   public:
    explicit Scope(PreferenceStore& store);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    PreferenceStore* previous;
  };

  static bool HasStore();
  // Throws std::logic_error when no store is installed.
  static PreferenceStore& Store();

  static bool SetInt(std::string_view key, std::int32_t value) { return Store().SetInt(key, value); }
  static bool SetFloat(std::string_view key, float value) { return Store().SetFloat(key, value); }
  static bool SetString(std::string_view key, std::string_view value) { return Store().SetString(key, value); }
  static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) {
    return Store().GetInt(key, defaultValue);
  }
  static float GetFloat(std::string_view key, float defaultValue = 0.0f) {
    return Store().GetFloat(key, defaultValue);
  }
  static std::string GetString(std::string_view key, std::string_view defaultValue = {}) {
    return Store().GetString(key, defaultValue);
  }
  static bool HasKey(std::string_view key) { return Store().HasKey(key); }
  static bool DeleteKey(std::string_view key) { return Store().DeleteKey(key); }
  static bool DeleteAll() { return Store().DeleteAll(); }
};

}  // namespace Engine
