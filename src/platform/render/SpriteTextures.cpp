/*
 * Turns a sprite's name into a texture by way of a cache, a file check, PNG decoding and a row
 * flip. The cache is keyed by name and remembers failures as well as pictures, so each name
 * reaches the disk once per object.
 */
#include "platform/render/SpriteTextures.h"

#include <fmt/format.h>
#include <stb/stb_image.h>

#include <vector>

#include "platform/core/Debug.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/Sprite.h"

namespace Engine {

std::shared_ptr<Texture2D> SpriteTextures::Get(const Sprite& sprite) {
  if (sprite.IsEmpty()) return nullptr;
  auto found = loaded.find(sprite.Name());
  if (found != loaded.end()) return found->second;
  // The null entry is made before loading, so both failure returns below leave it behind and later
  // calls get null without a second warning.
  std::shared_ptr<Texture2D>& texture = loaded[sprite.Name()];
  const std::filesystem::path file = folder / (sprite.Name() + ".png");
  std::error_code ec;
  // A name with a slash or two dots counts as having no picture, whatever is on disk. The error
  // code keeps the file check from throwing.
  if (sprite.Name().find('/') != std::string::npos || sprite.Name().find("..") != std::string::npos ||
      !std::filesystem::is_regular_file(file, ec)) {
    Debug::LogWarning(fmt::format("Sprite '{}': no picture at {}; drawn in plain colour", sprite.Name(),
                                  file.generic_string()));
    return nullptr;
  }
  int width = 0, height = 0, channels = 0;
  unsigned char* pixels = stbi_load(file.string().c_str(), &width, &height, &channels, 4);
  if (!pixels) {
    Debug::LogWarning(fmt::format("Sprite '{}': {} is not a readable PNG ({}); drawn in plain colour",
                                  sprite.Name(), file.generic_string(), stbi_failure_reason()));
    return nullptr;
  }
  // Files store the top row first; textures count rows from the bottom.
  std::vector<Color32> colors(static_cast<size_t>(width) * height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // With a height of 4, texture row 0 reads file row 3. Four bytes per pixel hold because the
      // load asked for four channels.
      const unsigned char* p = &pixels[(static_cast<size_t>(height - 1 - y) * width + x) * 4];
      colors[static_cast<size_t>(y) * width + x] = {p[0], p[1], p[2], p[3]};
    }
  stbi_image_free(pixels);
  texture = Texture2D::Create(width, height, TextureFormat::RGBA32, true, sprite.Name());
  texture->SetWrapMode(TextureWrapMode::Clamp);
  texture->SetPixels32(colors);
  texture->Apply();
  return texture;
}

}  // namespace Engine
