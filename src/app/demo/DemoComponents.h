#pragma once
// Small components of the bundled demo level that say what they do on the developer log, so a
// headless run shows the engine at work.
#include <string>

#include "platform/core/Component.h"

namespace brask::demo {

// Logs its message when it starts, then every `intervalSeconds` of game time, `repeat` times.
class Announcer final : public Engine::Component {
 public:
  std::string message = "hello";
  float intervalSeconds = 1.0f;
  int repeat = 3;

 protected:
  void Start() override;
  void Update() override;

 private:
  double nextTime = 0.0;
  int said = 0;
};

// Turns its object about Y and logs each full turn.
class Spinner final : public Engine::Component {
 public:
  float degreesPerSecond = 90.0f;

 protected:
  void Update() override;

 private:
  float turned = 0.0f;
  int turns = 0;
};

// Ends the run after `seconds` of game time.
class QuitAfter final : public Engine::Component {
 public:
  float seconds = 10.0f;

 protected:
  void Start() override;
  void Update() override;

 private:
  double deadline = 0.0;
};

}  // namespace brask::demo
