/*
 * Static accessors in three groups, with no object to create. Each getter and setter pair shares
 * one stored value, so a change made by one caller is what the next reads. Quit passes on a
 * request and returns.
 */
#pragma once
// Application-wide engine settings and requests, kept by the running Runtime.
#include <string>

namespace Engine {

class Application {
 public:
  static int TargetFrameRate();
  static void SetTargetFrameRate(int fps);
  static void Quit();
  static bool IsQuitRequested();
  static std::string Version();
  static void SetVersion(std::string version);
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
