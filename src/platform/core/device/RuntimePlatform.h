#pragma once
// The platforms the game can be built for, with fixed numbers (level data and analytics use them).
// The running one is Application::Platform(): LinuxPlayer unless the level's "platform" section names another
// (`"platform": "Android"`), so per-platform buttons and links can be tried on a desktop.
#include <optional>
#include <string_view>

namespace Engine {

enum class RuntimePlatform {
  OSXEditor = 0,
  OSXPlayer = 1,
  WindowsPlayer = 2,
  WindowsEditor = 7,
  IPhonePlayer = 8,
  Android = 11,
  LinuxPlayer = 13,
  LinuxEditor = 16,
  WebGLPlayer = 17,
  PS4 = 25,
  XboxOne = 27,
  tvOS = 31,
  Switch = 32,
  PS5 = 44,
};

std::string_view NameOf(RuntimePlatform platform);
// By its exact name; nothing for a name that is not a platform.
std::optional<RuntimePlatform> RuntimePlatformFromName(std::string_view name);

}  // namespace Engine
