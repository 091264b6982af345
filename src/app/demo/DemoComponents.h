#pragma once
// Small components of the bundled demo level.
#include <string>

#include "platform/core/Component.h"

namespace brask::demo {

// Ends the run after `seconds` of game time, except while a script drives the run: a scripted
// run ends with its script.
class QuitAfter final : public Engine::Component {
 public:
  float seconds = 10.0f;

  // While one lives, every QuitAfter leaves the run alone.
  class ScriptedRun {
   public:
    ScriptedRun() { ++scriptedRuns; }
    ~ScriptedRun() { --scriptedRuns; }
    ScriptedRun(const ScriptedRun&) = delete;
    ScriptedRun& operator=(const ScriptedRun&) = delete;
  };

 protected:
  void Start() override;
  void Update() override;

 private:
  double deadline = 0.0;
  static inline int scriptedRuns = 0;
};

// Says on the log what the player hears: the playlist and song of the playlist controller on its
// object whenever they change, and when the music stops.
class MusicLog final : public Engine::Component {
 protected:
  void Update() override;

 private:
  bool playing = false;
  std::string playlist;
  std::string song;
};

}  // namespace brask::demo
