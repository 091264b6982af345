#pragma once
// A video as the headless model sees it: a length in seconds and the file that holds it. Level
// data declares one as a data asset file {"type": "VideoClip", "duration": 8, "file":
// "videos/Intro.mp4"}; the file's path is relative to the level folder and may not leave it.
// Nothing is decoded: a player only checks that the file is there and readable, then plays for
// the clip's duration.
#include <filesystem>
#include <memory>
#include <string>

#include "platform/level/assets/DataAsset.h"
#include "platform/level/files/LevelFile.h"

namespace Engine {

template <class T>
class TypeBuilder;

class VideoClip final : public DataAsset {
 public:
  // A clip made in code; `location` is where its file lies on disk (empty: no file).
  static std::shared_ptr<VideoClip> Create(std::string name, double duration, std::filesystem::path location = {});

  double Duration() const { return duration; }
  // The level-relative path as authored (normalised); "" for clips made in code.
  const std::string& File() const { return file.path; }
  // Where the file lies on disk; empty when the clip names none.
  const std::filesystem::path& Location() const { return file.location; }

  static void Reflect(TypeBuilder<VideoClip>& t);
  // A negative or non-finite duration is reported and read as 0.
  void OnLoaded() override;

 private:
  double duration = 0.0;
  LevelFile file;
};

}  // namespace Engine
