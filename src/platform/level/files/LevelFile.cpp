/*
 * Converts a level file reference between JSON and its path, changing the target only for null,
 * which clears it, or once every check has passed.
 */
#include "platform/level/files/LevelFile.h"

#include <fmt/format.h>

#include "platform/level/LevelContext.h"
#include "platform/level/files/LevelDataError.h"
#include "platform/reflection/ReadContext.h"

namespace Engine {

bool FieldCodec<LevelFile>::Read(const nlohmann::json& json, LevelFile& value, ReadContext& context) {
  if (json.is_null()) {
    value = {};
    return true;
  }
  if (!json.is_string()) {
    context.Warn(detail::Expected("a level-relative file path", json));
    return false;
  }
  std::string error;
  const std::string normal = LevelContext::NormalizePath(json.get<std::string>(), error);
  if (normal.empty()) {
    context.Warn(error);
    return false;
  }
  // InsideFolder follows symbolic links, so a link within the folder that points out of it is
  // caught. Without a level there is no folder to compare with.
  if (context.level && !InsideFolder(context.level->FileOf(normal), context.level->RootOf(normal))) {
    context.Warn(fmt::format("'{}' leads outside the level folder (through a symbolic link); refused", normal));
    return false;
  }
  value.path = normal;
  value.location = context.level ? context.level->FileOf(normal) : std::filesystem::path();
  return true;
}

nlohmann::json FieldCodec<LevelFile>::Write(const LevelFile& value, WriteContext&) {
  // Read turns null back into an empty value. The location is not written, since Read derives it
  // from the path.
  if (value.path.empty()) return nullptr;
  return value.path;
}

}  // namespace Engine
