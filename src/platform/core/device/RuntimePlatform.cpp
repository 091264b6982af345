/*
 * Translates between platform values and their level-data names through one table. The same table
 * fills the enum description given to the TypeRegistry, so lookups and reflection agree on the
 * names. Two static initializers do the wiring: one handles the level's "platform" section and
 * passes the result to Application, the other registers the enum.
 */
#include "platform/core/device/RuntimePlatform.h"

#include <array>
#include <utility>

#include <fmt/format.h>

#include "platform/core/device/Application.h"
#include "platform/core/Debug.h"
#include "platform/level/LevelContext.h"
#include "platform/level/files/LevelManifest.h"
#include "platform/reflection/Reflection.h"

namespace Engine {
namespace {

// A constant, so it is ready before the static initializers below read it. A new enum value needs
// a row here and a larger count; without the row NameOf answers an empty name and level data
// cannot select it.
constexpr std::array<std::pair<std::string_view, RuntimePlatform>, 14> kPlatforms{{
    {"OSXEditor", RuntimePlatform::OSXEditor},
    {"OSXPlayer", RuntimePlatform::OSXPlayer},
    {"WindowsPlayer", RuntimePlatform::WindowsPlayer},
    {"WindowsEditor", RuntimePlatform::WindowsEditor},
    {"IPhonePlayer", RuntimePlatform::IPhonePlayer},
    {"Android", RuntimePlatform::Android},
    {"LinuxPlayer", RuntimePlatform::LinuxPlayer},
    {"LinuxEditor", RuntimePlatform::LinuxEditor},
    {"WebGLPlayer", RuntimePlatform::WebGLPlayer},
    {"PS4", RuntimePlatform::PS4},
    {"XboxOne", RuntimePlatform::XboxOne},
    {"tvOS", RuntimePlatform::tvOS},
    {"Switch", RuntimePlatform::Switch},
    {"PS5", RuntimePlatform::PS5},
}};

// A level without the section runs as the desktop build it is.
[[maybe_unused]] const bool platformSectionRegistered = [] {
  // Stores a platform on every path, replacing an earlier one. Names match exactly: "Android" is
  // taken, while "android" or the number 11 logs a warning and leaves LinuxPlayer.
  LevelManifest::RegisterSection("platform", [](const nlohmann::json& section, const LevelContext& level) {
    RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
    if (!section.is_null()) {
      const std::optional<RuntimePlatform> named =
          section.is_string() ? RuntimePlatformFromName(section.get<std::string>()) : std::nullopt;
      if (named) {
        platform = *named;
      } else {
        Debug::LogWarning(fmt::format("{}: 'platform' {} is not a platform name; using LinuxPlayer",
                                      (level.Folder() / "level.json").generic_string(), section.dump()));
      }
    }
    Application::SetPlatform(platform);
  });
  return true;
}();

}  // namespace

std::string_view NameOf(RuntimePlatform platform) {
  for (const auto& [name, value] : kPlatforms)
    if (value == platform) return name;
  return "";
}

std::optional<RuntimePlatform> RuntimePlatformFromName(std::string_view name) {
  for (const auto& [entry, value] : kPlatforms)
    if (entry == name) return value;
  return std::nullopt;
}

// Level data names the platforms as the table above does.
[[maybe_unused]] const bool platformEnumRegistered = [] {
  EnumInfo info;
  info.name = "RuntimePlatform";
  info.type = typeid(RuntimePlatform);
  // Stores the enum's own number and not the row's position: Android is 11, though it is the sixth
  // row.
  for (const auto& [name, value] : kPlatforms) info.values.emplace_back(std::string(name), static_cast<int64_t>(value));
  TypeRegistry::Instance().AddEnum(std::move(info));
  return true;
}();

}  // namespace Engine
