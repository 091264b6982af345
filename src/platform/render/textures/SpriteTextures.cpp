/*
 * Finds, decodes and caches the picture of each sprite. Get looks in the cache, then searches
 * `places` in order, reads the chosen file through the level file checks and turns it into a
 * Texture2D. A failure is cached as null, so each name is searched for and reported once per
 * SpriteTextures object.
 */
#include "platform/render/textures/SpriteTextures.h"

#include <fmt/format.h>

#include <vector>

#include "platform/core/Debug.h"
#include "platform/level/files/LevelDataError.h"
#include "platform/render/textures/Texture2D.h"
#include "platform/ui/widgets/Sprite.h"

namespace Engine {

const ImageLimits& SpriteTextures::Limits() {
  // A sprite fills at most a screen: larger pictures are a mistake, not data.
  static const ImageLimits limits{16u * 1024u * 1024u, 4096, 4096};
  return limits;
}

SpriteTextures SpriteTextures::ForLevel(const std::vector<std::filesystem::path>& levelFolders) {
  SpriteTextures sprites;
  for (const std::filesystem::path& level : levelFolders) sprites.places.push_back({level / "sprites", level});
  // Get uses places.front(), so the list must not be empty; without level folders it falls back to
  // the working directory.
  if (sprites.places.empty()) sprites.places.push_back({"sprites", "."});
  return sprites;
}

std::shared_ptr<Texture2D> SpriteTextures::Get(const Sprite& sprite) {
  if (sprite.IsEmpty()) return nullptr;
  auto found = loaded.find(sprite.Name());
  if (found != loaded.end()) return found->second;
  // Inserts a null entry before loading, so the early returns below leave the failure cached. The
  // reference lets the success path fill the same entry.
  std::shared_ptr<Texture2D>& texture = loaded[sprite.Name()];
  // Starts from the first place so that the warning has a path to name when no folder holds the
  // picture.
  std::filesystem::path file = places.front().folder / (sprite.Name() + ".png");
  std::filesystem::path within = places.front().within;
  std::error_code ec;
  for (const Place& place : places) {
    std::filesystem::path candidate = place.folder / (sprite.Name() + ".png");
    // symlink_status looks at the link itself, so even a broken link counts as found and ends the
    // search; later folders are not tried.
    if (!std::filesystem::exists(std::filesystem::symlink_status(candidate, ec))) continue;
    file = std::move(candidate);
    within = place.within;
    break;
  }
  // A name with a slash or ".." could point outside the sprite folder, so it is refused even when
  // a file exists there.
  if (sprite.Name().find('/') != std::string::npos || sprite.Name().find("..") != std::string::npos ||
      !std::filesystem::is_regular_file(file, ec)) {
    Debug::LogWarning(fmt::format("Sprite '{}': no picture at {}; drawn in plain colour", sprite.Name(),
                                  file.generic_string()));
    return nullptr;
  }
  DecodedPixels decoded;
  try {
    const std::string bytes = ReadLevelFile(file, file.generic_string(), within);
    decoded = DecodePixels(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), Limits());
  } catch (const LevelDataError& e) {
    // A read error joins the decoder's own failures: `pixels` stays empty and one warning below
    // covers both.
    decoded.error = e.what();
  }
  if (decoded.pixels.empty()) {
    Debug::LogWarning(fmt::format("Sprite '{}': {} cannot be used ({}); drawn in plain colour", sprite.Name(),
                                  file.generic_string(), decoded.error));
    return nullptr;
  }
  const int width = decoded.width;
  const int height = decoded.height;
  const std::vector<Color32>& colors = decoded.pixels;
  texture = Texture2D::Create(width, height, TextureFormat::RGBA32, true, sprite.Name());
  // Clamping keeps samples at one edge from blending with the opposite edge.
  texture->SetWrapMode(TextureWrapMode::Clamp);
  texture->SetPixels32(colors);
  // Renderers read only applied pixels; without this they would see the white the texture was
  // created with.
  texture->Apply();
  return texture;
}

}  // namespace Engine
