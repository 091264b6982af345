#pragma once
// Turns downloaded bytes into a readable texture, within limits, as the image download does:
// PNG and JPEG only (recognised by their signatures), at most `maxBytes` of input and at most
// `maxWidth` by `maxHeight` pixels as the image's header states them, checked before any pixel is
// decoded. The texture is RGBA32 with the picture's top row as its last row (row 0 is the bottom).
// The decoders are libpng and libjpeg-turbo, made for untrusted input; a damaged file is refused
// with its own decoder's reason, never decoded in part.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/textures/Texture2D.h"

namespace Engine {


struct ImageLimits {
  std::size_t maxBytes = 8u * 1024u * 1024u;
  std::int32_t maxWidth = 4096;
  std::int32_t maxHeight = 4096;
};

// The pixels alone, bottom row first. Touches no engine state, so it may run on a worker thread.
struct DecodedPixels {
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::vector<Color32> pixels;  // empty when decoding failed
  std::string error;            // why, when it failed
};
DecodedPixels DecodePixels(const unsigned char* data, std::size_t size, const ImageLimits& limits = {});

struct DecodedImage {
  std::shared_ptr<Texture2D> texture;  // null when decoding failed
  std::string error;                   // why, when it failed
};

// Makes the texture of decoded pixels (main thread).
DecodedImage MakeTexture(DecodedPixels decoded);
DecodedImage DecodeImage(const unsigned char* data, std::size_t size, const ImageLimits& limits = {});

}  // namespace Engine
