#pragma once
// A plain file of the level (a video, say) named in level data by its level-relative path,
// "videos/Intro.mp4". The path is normalised and may not leave the level folder, not even through
// a symbolic link: one that does is reported and leaves the field as it was. Read outside a level, only the path is kept.
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/reflection/FieldCodec.h"

namespace Engine {

struct LevelFile {
  std::string path;                 // normalised, level-relative; "" for none
  std::filesystem::path location;   // where it lies on disk; empty when not known
};

template <>
struct FieldCodec<LevelFile> {
  static bool Read(const nlohmann::json& json, LevelFile& value, ReadContext& context);
  static nlohmann::json Write(const LevelFile& value, WriteContext& context);
};

}  // namespace Engine
