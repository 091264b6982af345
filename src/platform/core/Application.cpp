/*
 * Forwards static calls to whichever Runtime is current, looked up anew on each call, so no
 * settings are cached here. The version text is the exception: it lives in a function-local static
 * and needs no Runtime. Setters store the value as given, with no range check.
 */
#include "platform/core/Application.h"

#include "platform/core/Runtime.h"
#include "platform/web/WebBrowser.h"

namespace Engine {
namespace {
// Built on first use, so it is ready even for a call made during static initialisation. SetVersion
// assigns through the reference, while Version hands out a copy.
std::string& VersionText() {
  static std::string version = "1.0";
  return version;
}
RuntimePlatform& CurrentPlatform() {
  static RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
  return platform;
}
// The settings belong to the current Runtime, so a value set under one is not carried here to
// another.
EngineSettings& S() { return Runtime::Current().Settings(); }
}  // namespace

int Application::TargetFrameRate() { return S().targetFrameRate; }
void Application::SetTargetFrameRate(int fps) { S().targetFrameRate = fps; }
void Application::Quit() { Runtime::Current().RequestQuit(); }
bool Application::IsQuitRequested() { return Runtime::Current().QuitRequested(); }
std::string Application::Version() { return VersionText(); }
void Application::SetVersion(std::string version) { VersionText() = std::move(version); }
RuntimePlatform Application::Platform() { return CurrentPlatform(); }
void Application::SetPlatform(RuntimePlatform platform) { CurrentPlatform() = platform; }
bool Application::OpenURL(std::string_view address) { return WebBrowser::OpenURL(address); }

int QualitySettings::VSyncCount() { return S().vSyncCount; }
void QualitySettings::SetVSyncCount(int count) { S().vSyncCount = count; }
int QualitySettings::GetQualityLevel() { return S().qualityLevel; }
void QualitySettings::SetQualityLevel(int level) { S().qualityLevel = level; }

int Screen::SleepTimeout() { return S().sleepTimeout; }
void Screen::SetSleepTimeout(int value) { S().sleepTimeout = value; }

}  // namespace Engine
