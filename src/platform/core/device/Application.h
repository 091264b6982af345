#pragma once
// Application-wide engine settings and requests, kept by the running Runtime.
#include <string>
#include <string_view>

#include "platform/core/device/RuntimePlatform.h"

namespace Engine {

class Application {
 public:
  static int TargetFrameRate();
  static void SetTargetFrameRate(int fps);
  static void Quit();
  static bool IsQuitRequested();
  // "1.0" unless the level names its version.
  static std::string Version();
  static void SetVersion(std::string version);
  // LinuxPlayer unless level data or a test sets another.
  static RuntimePlatform Platform();
  static void SetPlatform(RuntimePlatform platform);
  // Opens an http or https address in the system's browser; anything else is refused and logged
  // (see WebBrowser). Answers whether the browser was asked to open it.
  static bool OpenURL(std::string_view address);
};

class QualitySettings {
 public:
  static int VSyncCount();
  static void SetVSyncCount(int count);
  static int GetQualityLevel();
  static void SetQualityLevel(int level);
};

class Screen {
 public:
  static constexpr int NeverSleep = -1;
  static constexpr int SystemSetting = -2;
  static int SleepTimeout();
  static void SetSleepTimeout(int value);
};

}  // namespace Engine
