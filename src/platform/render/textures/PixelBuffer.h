#pragma once
// Row-major RGBA pixel storage of the textures: 8 bits per channel or 32-bit floats. A byte
// store keeps what a colour written to it rounds to (clamped to [0, 1], to the nearest 1/255).
// Row 0 is the bottom row, as the engine counts; callers keep coordinates within the size.
#include <cstdint>
#include <vector>

#include "platform/core/Color.h"

namespace Engine {

class PixelBuffer {
 public:
  enum class Storage { Bytes, Floats };

  PixelBuffer() = default;
  PixelBuffer(std::int32_t width, std::int32_t height, Storage storage, Color fill);

  std::int32_t Width() const { return width; }
  std::int32_t Height() const { return height; }
  Storage GetStorage() const { return storage; }
  bool Contains(std::int32_t x, std::int32_t y) const { return x >= 0 && y >= 0 && x < width && y < height; }

  Color Get(std::int32_t x, std::int32_t y) const;
  void Set(std::int32_t x, std::int32_t y, Color value);

  // The value a byte channel keeps for v.
  static std::uint8_t ToByte(float v);

 private:
  std::int32_t width = 0;
  std::int32_t height = 0;
  Storage storage = Storage::Bytes;
  std::vector<std::uint8_t> bytes;
  std::vector<float> floats;
};

}  // namespace Engine
