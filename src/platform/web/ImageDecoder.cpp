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

std::uint32_t BigEndian32(const unsigned char* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | std::uint32_t{p[3]};
}

// The bytes of filtered scanlines a PNG of that header holds (Adam7 passes when interlaced).
std::uint64_t PngRawSize(std::uint32_t width, std::uint32_t height, std::uint32_t bitsPerPixel, bool interlaced) {
  const auto rows = [bitsPerPixel](std::uint64_t w, std::uint64_t h) { return h * (1 + (w * bitsPerPixel + 7) / 8); };
  if (!interlaced) return rows(width, height);
  static const int x0[] = {0, 4, 0, 2, 0, 1, 0}, y0[] = {0, 0, 4, 0, 2, 0, 1};
  static const int dx[] = {8, 8, 4, 4, 2, 2, 1}, dy[] = {8, 8, 8, 4, 4, 2, 2};
  std::uint64_t total = 0;
  for (int pass = 0; pass < 7; ++pass) {
    const std::uint64_t w = (width + dx[pass] - 1 - x0[pass]) / dx[pass];
    const std::uint64_t h = (height + dy[pass] - 1 - y0[pass]) / dy[pass];
    if (width > static_cast<std::uint32_t>(x0[pass]) && height > static_cast<std::uint32_t>(y0[pass])) total += rows(w, h);
  }
  return total;
}

// The decoder trusts a PNG's chunk lengths and grows its buffers for whatever the compressed data
// expands to. So walk the chunks first (IHDR first, each one inside the data, up to IEND) and
// inflate the image data into a buffer of exactly the size its header implies: data that claims
// or expands to more than the picture holds is refused before the decoder allocates for it.
bool CheckPng(const unsigned char* data, std::size_t size, std::string& error) {
  std::size_t at = 8;
  std::vector<char> compressed;
  std::uint64_t rawSize = 0;
  bool header = false;
  while (true) {
    if (size - at < 12) {
      error = "Image could not be decoded (PNG chunks are cut short)";
      return false;
    }
    const std::uint32_t length = BigEndian32(data + at);
    const unsigned char* type = data + at + 4;
    if (length > size - at - 12) {
      error = "Image could not be decoded (a PNG chunk is longer than the data)";
      return false;
    }
    const unsigned char* body = data + at + 8;
    if (!header) {
      if (std::memcmp(type, "IHDR", 4) != 0 || length != 13) {
        error = "Image could not be decoded (the PNG header is missing)";
        return false;
      }
      static const std::uint32_t channels[] = {1, 0, 3, 1, 2, 0, 4};
      const std::uint32_t depth = body[8];
      const std::uint32_t colorType = body[9];
      if (colorType > 6 || channels[colorType] == 0 || (depth != 1 && depth != 2 && depth != 4 && depth != 8 && depth != 16)) {
        error = "Image could not be decoded (unknown PNG pixel format)";
        return false;
      }
      rawSize = PngRawSize(BigEndian32(body), BigEndian32(body + 4), depth * channels[colorType], body[12] != 0);
      header = true;
    } else if (std::memcmp(type, "IDAT", 4) == 0) {
      compressed.insert(compressed.end(), body, body + length);
    } else if (std::memcmp(type, "IEND", 4) == 0) {
      break;
    }
    at += 12 + static_cast<std::size_t>(length);
  }
  if (rawSize == 0 || rawSize > static_cast<std::uint64_t>(INT_MAX) || compressed.size() > static_cast<std::size_t>(INT_MAX)) {
    error = "Image could not be decoded (unusable PNG size)";
    return false;
  }
  std::vector<char> raw(static_cast<std::size_t>(rawSize));
  if (stbi_zlib_decode_buffer(raw.data(), static_cast<int>(raw.size()), compressed.data(),
                              static_cast<int>(compressed.size())) < 0) {
    error = "Image could not be decoded (PNG image data is corrupt or larger than the picture)";
    return false;
  }
  return true;
}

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
  if (IsPng(data, size)) {
    std::string error;
    if (!CheckPng(data, size, error)) return Failure(std::move(error));
  }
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
