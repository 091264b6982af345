#include "platform/render/textures/PixelBuffer.h"

#include <algorithm>
#include <cmath>

namespace Engine {

PixelBuffer::PixelBuffer(std::int32_t width, std::int32_t height, Storage storage, Color fill)
    : width(std::max(width, 0)), height(std::max(height, 0)), storage(storage) {
  const size_t count = static_cast<size_t>(this->width) * static_cast<size_t>(this->height);
  if (storage == Storage::Bytes) bytes.resize(count * 4);
  else floats.resize(count * 4);
  for (std::int32_t y = 0; y < this->height; ++y)
    for (std::int32_t x = 0; x < this->width; ++x) Set(x, y, fill);
}

std::uint8_t PixelBuffer::ToByte(float v) {
  if (!(v > 0.0f)) return 0;  // also NaN
  if (v >= 1.0f) return 255;
  return static_cast<std::uint8_t>(std::lround(v * 255.0f));
}

Color PixelBuffer::Get(std::int32_t x, std::int32_t y) const {
  const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
  if (storage == Storage::Floats) return {floats[i], floats[i + 1], floats[i + 2], floats[i + 3]};
  return {bytes[i] / 255.0f, bytes[i + 1] / 255.0f, bytes[i + 2] / 255.0f, bytes[i + 3] / 255.0f};
}

void PixelBuffer::Set(std::int32_t x, std::int32_t y, Color value) {
  const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
  if (storage == Storage::Floats) {
    floats[i] = value.r;
    floats[i + 1] = value.g;
    floats[i + 2] = value.b;
    floats[i + 3] = value.a;
    return;
  }
  bytes[i] = ToByte(value.r);
  bytes[i + 1] = ToByte(value.g);
  bytes[i + 2] = ToByte(value.b);
  bytes[i + 3] = ToByte(value.a);
}

}  // namespace Engine
