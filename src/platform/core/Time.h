#pragma once
// Frame time of the running engine, read the way game code expects: Time::DeltaTime() and so on.
// The frame loop owns one TimeState and installs it as current; tests and headless runs step a
// fixed delta, so every run of a scene is deterministic.
namespace Engine {

struct TimeState {
  float timeScale = 1.0f;
  float deltaTime = 0.0f;          // scaled delta of the current frame
  float unscaledDeltaTime = 0.0f;  // real delta of the current frame
  double time = 0.0;               // game clock: sum of scaled deltas
  double unscaledTime = 0.0;       // real clock since start
  float fixedDeltaTime = 0.02f;
  double fixedTime = 0.0;          // game clock of the fixed steps
  bool inFixedStep = false;
  long frameCount = 0;
};

class Time {
 public:
  static float DeltaTime();
  static float UnscaledDeltaTime();
  static float TimeScale();
  static void SetTimeScale(float scale);  // negative scales are clamped to 0
  static double GameTime();
  static double UnscaledTime();
  static double RealtimeSinceStartup() { return UnscaledTime(); }
  static float FixedDeltaTime();
  static void SetFixedDeltaTime(float seconds);
  static long FrameCount();

  // The state every static reads; a default one stands in while no frame loop runs.
  static TimeState& State();
  static void Install(TimeState* state);
};

}  // namespace Engine
