#pragma once
// The pictures of sprites, read on first use from a folder of PNG files named after the sprites
// (the sprite "DoorIcon" is <folder>/DoorIcon.png) and kept. A sprite without a file, or with a
// file that is not a PNG, has no picture: it is reported once and renderers draw its image in
// plain colour. Files go through the level's file checks (a regular file, no link that leads
// outside `within`, a bounded size) and the decoders made for untrusted images, within
// `Limits()`.
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/web/ImageDecoder.h"

namespace Engine {

class Sprite;
class Texture2D;

class SpriteTextures {
 public:
  // `within` is the folder no sprite file may lead out of (the level's); empty means `folder`.
  explicit SpriteTextures(std::filesystem::path folder, std::filesystem::path within = {}) {
    places.push_back({folder, within.empty() ? folder : std::move(within)});
  }
  // The sprites of a level whose files lie in several folders (LevelContext::Folders): each
  // folder's sprites/ in order, the first holding the picture giving it.
  static SpriteTextures ForLevel(const std::vector<std::filesystem::path>& levelFolders);

  static const ImageLimits& Limits();

  // Null for no sprite or no picture.
  std::shared_ptr<Texture2D> Get(const Sprite& sprite);

 private:
  SpriteTextures() = default;

  struct Place {
    std::filesystem::path folder;
    std::filesystem::path within;
  };
  std::vector<Place> places;
  std::unordered_map<std::string, std::shared_ptr<Texture2D>> loaded;
};

}  // namespace Engine
