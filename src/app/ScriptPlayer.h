#pragma once
// Recorded input for a headless run, one command a line ('#' starts a comment):
//   wait N          let N frames pass
//   wait Ss         let S seconds of real time pass (whole frames at the fixed step)
//   press PATH      press the UI control at an object path ("Canvas/Menu/Play")
//   drag PATH DX DY FRAMES
//                   a finger down at a control's centre, moved by DX, DY in FRAMES equal steps
//                   (one a frame), then lifted
//   log TEXT        write TEXT on the developer log
//   quit            end the run
//   key down NAME   hold a key from the next frame on (names as in level data: W, Space, F1...)
//   key up NAME     let it go
//   mouse DX DY FRAMES
//                   move the mouse by DX, DY pixels in FRAMES equal steps, one a frame
//   touch PATH|X Y [DX DY FRAMES [HOLD]]
//                   a finger down at a control's centre or at screen point X Y; alone it lifts
//                   after one frame (a tap), otherwise it moves by DX, DY in FRAMES equal steps
//                   (one a frame), stays down HOLD more frames (0 when not given), then lifts
// Drags, mouse movements and touches take their frames before the next command runs; their
// FRAMES (and HOLD) are at most 1000000. A byte-order mark at the start is skipped.
// A script is read whole before the run starts, so a bad line stops nothing halfway.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/ui/events/UiDriver.h"

namespace brask::app {

class ScriptPlayer {
 public:
  struct Command {
    enum class Kind { WaitFrames, Press, Drag, Log, Quit, KeyDown, KeyUp, Mouse, Touch } kind;
    int line = 0;
    long frames = 0;
    std::string text;  // a path, a log text, or a key's name
    float dx = 0.0f, dy = 0.0f;
    int key = 0;            // the key's code
    bool atPoint = false;   // a touch at x, y rather than at a path
    float x = 0.0f, y = 0.0f;
    long hold = 0;
  };

  // Answers nothing and fills `error` ("FILE:LINE: ...") when the script cannot be used.
  static std::optional<ScriptPlayer> Load(const std::filesystem::path& file, float frameDelta, std::string& error);
  static std::optional<ScriptPlayer> Parse(const std::string& text, const std::string& label, float frameDelta,
                                           std::string& error);

  // Runs the commands due before the next frame; false once the script asks to quit.
  bool BeforeFrame();
  bool Finished() const { return next >= commands.size() && waitLeft == 0 && !gesture && !driver.Dragging(); }
  const std::vector<Command>& Commands() const { return commands; }

 private:
  // A touch or mouse movement in progress; the script waits for it.
  struct Gesture {
    bool touch = false;
    int touchId = 0;
    glm::vec2 position{0.0f};
    glm::vec2 step{0.0f};
    long stepsLeft = 0;
    long holdLeft = 0;
  };
  bool StartTouch(const Command& command);
  // Runs one frame of the gesture; false once it has ended.
  bool ContinueGesture();

  std::vector<Command> commands;
  size_t next = 0;
  long waitLeft = 0;
  std::optional<Gesture> gesture;
  Engine::UiDriver driver;  // holds a drag in progress
};

}  // namespace brask::app
