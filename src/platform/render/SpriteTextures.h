#pragma once
// The pictures of sprites, read on first use from a folder of PNG files named after the sprites
// (the sprite "DoorIcon" is <folder>/DoorIcon.png) and kept. A sprite without a file, or with a
// file that is not a PNG, has no picture: it is reported once and renderers draw its image in
// plain colour. Level files are trusted data, read with stb_image.
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>

namespace Engine {

class Sprite;
class Texture2D;

class SpriteTextures {
 public:
  explicit SpriteTextures(std::filesystem::path folder) : folder(std::move(folder)) {}

  // Null for no sprite or no picture.
  std::shared_ptr<Texture2D> Get(const Sprite& sprite);

 private:
  std::filesystem::path folder;
  std::unordered_map<std::string, std::shared_ptr<Texture2D>> loaded;
};

}  // namespace Engine
