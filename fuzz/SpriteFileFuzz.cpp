// Writes arbitrary bytes as a level's sprite file and reads it as a sprite does: through the
// level's file checks and the image decoders, within the sprite limits. Whatever becomes a
// picture must be a texture within those limits; anything else draws in plain colour.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "platform/core/Debug.h"
#include "platform/render/textures/SpriteTextures.h"
#include "platform/render/textures/Texture2D.h"
#include "platform/ui/Sprite.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::filesystem::path folder = [] {
    Engine::Debug::SetSink([](Engine::LogLevel, std::string_view) {});
    auto path = std::filesystem::temp_directory_path() / ("brask-sprite-fuzz-" + std::to_string(getpid()));
    std::filesystem::create_directories(path);
    return path;
  }();
  {
    std::ofstream out(folder / "Fuzz.png", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  Engine::SpriteTextures sprites(folder);
  const auto texture = sprites.Get(Engine::Sprite("Fuzz"));
  if (texture) {
    const Engine::ImageLimits& limits = Engine::SpriteTextures::Limits();
    if (texture->Width() <= 0 || texture->Height() <= 0 || texture->Width() > limits.maxWidth ||
        texture->Height() > limits.maxHeight)
      std::abort();
  }
  return 0;
}
