#pragma once
// Turns downloaded bytes into a readable texture, within limits, as the image download does:
// PNG and JPEG only (recognised by their signatures), at most `maxBytes` of input and at most
// `maxWidth` by `maxHeight` pixels as the image's header states them, checked before anything is
// decoded. The texture is RGBA32 with the picture's top row as its last row (row 0 is the bottom).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace Engine {

class Texture2D;

struct ImageLimits {
  std::size_t maxBytes = 8u * 1024u * 1024u;
  std::int32_t maxWidth = 4096;
  std::int32_t maxHeight = 4096;
};

struct DecodedImage {
  std::shared_ptr<Texture2D> texture;  // null when decoding failed
  std::string error;                   // why, when it failed
};

DecodedImage DecodeImage(const unsigned char* data, std::size_t size, const ImageLimits& limits = {});

}  // namespace Engine
