/*
 * Stores pixels in one of two vectors, `bytes` or `floats`, chosen by `storage`; the other stays
 * empty. Get and Set find a pixel by row-major index without a bounds check, so callers test
 * Contains first.
 */
#include "platform/render/textures/PixelBuffer.h"

#include <algorithm>
#include <cmath>

namespace Engine {

// Negative sizes become 0, giving an empty store.
PixelBuffer::PixelBuffer(std::int32_t width, std::int32_t height, Storage storage, Color fill)
    : width(std::max(width, 0)), height(std::max(height, 0)), storage(storage) {
  const size_t count = static_cast<size_t>(this->width) * static_cast<size_t>(this->height);
  if (storage == Storage::Bytes) {
    bytes.assign(count, ToColor32(fill));
    return;
  }
  // Four floats per pixel, in r, g, b, a order.
  floats.resize(count * 4);
  for (size_t i = 0; i < floats.size(); i += 4) {
    floats[i] = fill.r;
    floats[i + 1] = fill.g;
    floats[i + 2] = fill.b;
    floats[i + 3] = fill.a;
  }
}

PixelBuffer PixelBuffer::FromPixels32(std::int32_t width, std::int32_t height, std::vector<Color32> pixels) {
  PixelBuffer buffer;
  // The sign test comes first because a negative size cast to size_t would become huge.
  if (width < 0 || height < 0 || pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height))
    return buffer;
  buffer.width = width;
  buffer.height = height;
  buffer.bytes = std::move(pixels);
  return buffer;
}

// The caller must pass exactly width * height colours: the count is not checked here, and the
// float branch writes by index.
void PixelBuffer::SetPixels32(const std::vector<Color32>& pixels) {
  if (storage == Storage::Bytes) {
    bytes = pixels;
    return;
  }
  for (size_t i = 0; i < pixels.size(); ++i) {
    const Color32 c = pixels[i];
    floats[i * 4] = c.r / 255.0f;
    floats[i * 4 + 1] = c.g / 255.0f;
    floats[i * 4 + 2] = c.b / 255.0f;
    floats[i * 4 + 3] = c.a / 255.0f;
  }
}

std::uint8_t PixelBuffer::ToByte(float v) {
  // Written as a negated comparison because every comparison with NaN is false.
  if (!(v > 0.0f)) return 0;  // also NaN
  if (v >= 1.0f) return 255;
  // Rounds to nearest: 0.5 * 255 = 127.5 gives 128.
  return static_cast<std::uint8_t>(std::lround(v * 255.0f));
}

Color32 PixelBuffer::ToColor32(Color value) {
  return {ToByte(value.r), ToByte(value.g), ToByte(value.b), ToByte(value.a)};
}

Color PixelBuffer::Get(std::int32_t x, std::int32_t y) const {
  // In a store 4 wide, (1, 2) is pixel 2 * 4 + 1 = 9, whose floats start at 36.
  const size_t i = static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x);
  if (storage == Storage::Floats) return {floats[i * 4], floats[i * 4 + 1], floats[i * 4 + 2], floats[i * 4 + 3]};
  const Color32 c = bytes[i];
  return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
}

void PixelBuffer::Set(std::int32_t x, std::int32_t y, Color value) {
  const size_t i = static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x);
  if (storage == Storage::Floats) {
    floats[i * 4] = value.r;
    floats[i * 4 + 1] = value.g;
    floats[i * 4 + 2] = value.b;
    floats[i * 4 + 3] = value.a;
    return;
  }
  bytes[i] = ToColor32(value);
}

}  // namespace Engine
