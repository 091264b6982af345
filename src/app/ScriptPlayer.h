#pragma once
// Recorded input for a headless run, one command a line ('#' starts a comment):
//   wait N          let N frames pass
//   wait Ss         let S seconds of real time pass (whole frames at the fixed step)
//   press PATH      press the UI control at an object path ("Canvas/Menu/Play")
//   drag PATH DX DY FRAMES
//   log TEXT        write TEXT on the developer log
//   quit            end the run
// A script is read whole before the run starts, so a bad line stops nothing halfway.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace brask::app {

class ScriptPlayer {
 public:
  struct Command {
    enum class Kind { WaitFrames, Press, Drag, Log, Quit } kind;
    int line = 0;
    long frames = 0;
    std::string text;
    float dx = 0.0f, dy = 0.0f;
  };

  // Answers nothing and fills `error` ("FILE:LINE: ...") when the script cannot be used.
  static std::optional<ScriptPlayer> Load(const std::filesystem::path& file, float frameDelta, std::string& error);
  static std::optional<ScriptPlayer> Parse(const std::string& text, const std::string& label, float frameDelta,
                                           std::string& error);

  // Runs the commands due before the next frame; false once the script asks to quit.
  bool BeforeFrame();
  bool Finished() const { return next >= commands.size() && waitLeft == 0; }
  const std::vector<Command>& Commands() const { return commands; }

 private:
  std::vector<Command> commands;
  size_t next = 0;
  long waitLeft = 0;
};

}  // namespace brask::app
