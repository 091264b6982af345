/*
 * Forwards application, quality and screen calls to the current run. Frame rate, vsync, quality
 * level and sleep timeout live in the Runtime's settings, version and platform in the
 * RuntimeContext, and the setters store what they are given without a range check. A static
 * initializer registers the handler that takes the version from level data.
 */
#include "platform/core/device/Application.h"

#include <fmt/format.h>

#include "platform/core/Debug.h"
#include "platform/core/Runtime.h"
#include "platform/core/RuntimeContext.h"
#include "platform/level/LevelContext.h"
#include "platform/level/files/LevelManifest.h"
#include "platform/web/WebBrowser.h"

namespace Engine {
namespace {
constexpr const char* DefaultVersion = "1.0";

// Looked up anew on each call, so the settings follow whichever Runtime is current.
EngineSettings& S() { return Runtime::Current().Settings(); }

// The level's "version" names the build the player runs; a level without one runs as 1.0.
[[maybe_unused]] const bool versionSectionRegistered = [] {
  // Starts from the default and stores a version on every path, so one set earlier does not
  // linger. The text "2.1" is taken as it is; the number 3 or an empty text logs a warning and
  // gives 1.0, while null gives 1.0 silently.
  LevelManifest::RegisterSection("version", [](const nlohmann::json& section, const LevelContext& level) {
    std::string version = DefaultVersion;
    if (section.is_string() && !section.get<std::string>().empty()) {
      version = section.get<std::string>();
    } else if (!section.is_null()) {
      Debug::LogWarning(fmt::format("{}: 'version' {} is not a non-empty text; using {}",
                                    (level.Folder() / "level.json").generic_string(), section.dump(), DefaultVersion));
    }
    Application::SetVersion(std::move(version));
  });
  return true;
}();
}  // namespace

int Application::TargetFrameRate() { return S().targetFrameRate; }
void Application::SetTargetFrameRate(int fps) { S().targetFrameRate = fps; }
void Application::Quit() { Runtime::Current().RequestQuit(); }
bool Application::IsQuitRequested() { return Runtime::Current().QuitRequested(); }
std::string Application::Version() { return RuntimeContext::Current().version; }
void Application::SetVersion(std::string version) { RuntimeContext::Current().version = std::move(version); }
RuntimePlatform Application::Platform() { return RuntimeContext::Current().platform; }
void Application::SetPlatform(RuntimePlatform platform) { RuntimeContext::Current().platform = platform; }
bool Application::OpenURL(std::string_view address) { return WebBrowser::OpenURL(address); }

int QualitySettings::VSyncCount() { return S().vSyncCount; }
void QualitySettings::SetVSyncCount(int count) { S().vSyncCount = count; }
int QualitySettings::GetQualityLevel() { return S().qualityLevel; }
void QualitySettings::SetQualityLevel(int level) { S().qualityLevel = level; }

int Screen::SleepTimeout() { return S().sleepTimeout; }
void Screen::SetSleepTimeout(int value) { S().sleepTimeout = value; }

}  // namespace Engine
