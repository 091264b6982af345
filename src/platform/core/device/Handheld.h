#pragma once
// The device's vibrator. Headless runs have none: each vibration is a line on the developer log.
namespace Engine {

class Handheld {
 public:
  static void Vibrate();
  // Vibrations since the process started, for tools and tests.
  static int VibrationCount();
};

}  // namespace Engine
