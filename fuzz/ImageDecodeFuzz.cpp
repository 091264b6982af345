// Feeds arbitrary bytes to the decoder behind the image download, with small limits so that the
// pixel check is reached often. Whatever it accepts must be a texture within the limits whose
// pixels all read back; a refusal must come with a reason and no texture.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/core/Debug.h"
#include "platform/render/textures/Texture2D.h"
#include "platform/web/ImageDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    Engine::Debug::SetSink([](Engine::LogLevel, std::string_view) {});
    return true;
  }();
  (void)quiet;

  Engine::ImageLimits limits;
  limits.maxBytes = 1u << 20;
  limits.maxWidth = 256;
  limits.maxHeight = 128;
  const Engine::DecodedImage image = Engine::DecodeImage(data, size, limits);
  if (!image.texture) {
    if (image.error.empty()) std::abort();
    return 0;
  }
  if (!image.error.empty() || size > limits.maxBytes) std::abort();
  const Engine::Texture2D& texture = *image.texture;
  if (texture.Width() <= 0 || texture.Height() <= 0 || texture.Width() > limits.maxWidth ||
      texture.Height() > limits.maxHeight)
    std::abort();
  if (texture.GetPixels32().size() != static_cast<size_t>(texture.Width()) * static_cast<size_t>(texture.Height()))
    std::abort();
  return 0;
}
