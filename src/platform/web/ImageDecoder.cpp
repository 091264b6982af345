#include "platform/web/ImageDecoder.h"

#include <climits>
#include <cstring>
#include <vector>

#include <fmt/format.h>
#include <stb/stb_image.h>

#include "platform/render/Texture2D.h"

namespace Engine {
namespace {

bool IsPng(const unsigned char* data, std::size_t size) {
  static const unsigned char signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  return size >= sizeof(signature) && std::memcmp(data, signature, sizeof(signature)) == 0;
}

bool IsJpeg(const unsigned char* data, std::size_t size) {
  return size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF;
}

DecodedImage Failure(std::string error) { return {nullptr, std::move(error)}; }

struct StbImage {
  unsigned char* pixels = nullptr;
  ~StbImage() { stbi_image_free(pixels); }
};

}  // namespace

DecodedImage DecodeImage(const unsigned char* data, std::size_t size, const ImageLimits& limits) {
  if (size > limits.maxBytes || size > static_cast<std::size_t>(INT_MAX))
    return Failure(fmt::format("Image data of {} bytes exceeds the limit of {} bytes", size, limits.maxBytes));
  if (!data || (!IsPng(data, size) && !IsJpeg(data, size)))
    return Failure("Received data is not a PNG or JPEG image");
  const int length = static_cast<int>(size);
  int width = 0;
  int height = 0;
  int channels = 0;
  if (!stbi_info_from_memory(data, length, &width, &height, &channels))
    return Failure(fmt::format("Received data is not a readable image ({})", stbi_failure_reason()));
  if (width <= 0 || height <= 0 || width > limits.maxWidth || height > limits.maxHeight)
    return Failure(fmt::format("Image of {}x{} pixels exceeds the limit of {}x{} pixels", width, height,
                               limits.maxWidth, limits.maxHeight));
  StbImage image;
  int decodedWidth = 0;
  int decodedHeight = 0;
  image.pixels = stbi_load_from_memory(data, length, &decodedWidth, &decodedHeight, &channels, 4);
  if (!image.pixels) return Failure(fmt::format("Image could not be decoded ({})", stbi_failure_reason()));
  // The header was checked above; the decoder must agree with it before its pixels are trusted.
  if (decodedWidth != width || decodedHeight != height)
    return Failure("Image could not be decoded (size differs from its header)");

  std::vector<Color32> colors(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (int row = 0; row < height; ++row) {
    const unsigned char* source = image.pixels + static_cast<std::size_t>(height - 1 - row) * width * 4;
    for (int column = 0; column < width; ++column, source += 4)
      colors[static_cast<std::size_t>(row) * width + column] = {source[0], source[1], source[2], source[3]};
  }
  auto texture = Texture2D::Create(width, height, TextureFormat::RGBA32, false);
  texture->SetPixels32(colors);
  texture->Apply();
  return {texture, {}};
}

}  // namespace Engine
