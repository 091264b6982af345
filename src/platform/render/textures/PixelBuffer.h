#pragma once
// Row-major RGBA pixel storage of the textures: 8 bits per channel or 32-bit floats. A byte
// store keeps what a colour written to it rounds to (clamped to [0, 1], to the nearest 1/255).
// Row 0 is the bottom row, as the engine counts; callers keep coordinates within the size.
// A byte store can take over decoded pixels whole (FromPixels32), without touching one.
#include <cstdint>
#include <vector>

#include "platform/core/math/Color.h"

namespace Engine {

struct Color32 {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  std::uint8_t a = 255;
  friend constexpr bool operator==(const Color32&, const Color32&) = default;
};

class PixelBuffer {
 public:
  enum class Storage { Bytes, Floats };

  PixelBuffer() = default;
  PixelBuffer(std::int32_t width, std::int32_t height, Storage storage, Color fill);
  // A byte store over `pixels`, row by row from row 0; a count other than width * height (or a
  // negative size) gives an empty store.
  static PixelBuffer FromPixels32(std::int32_t width, std::int32_t height, std::vector<Color32> pixels);

  std::int32_t Width() const { return width; }
  std::int32_t Height() const { return height; }
  Storage GetStorage() const { return storage; }
  bool Contains(std::int32_t x, std::int32_t y) const { return x >= 0 && y >= 0 && x < width && y < height; }

  Color Get(std::int32_t x, std::int32_t y) const;
  void Set(std::int32_t x, std::int32_t y, Color value);

  // Every pixel of a byte store, row by row from row 0 (empty for a float store).
  const std::vector<Color32>& Pixels32() const { return bytes; }
  void SetPixels32(const std::vector<Color32>& pixels);

  // The value a byte channel keeps for v.
  static std::uint8_t ToByte(float v);
  static Color32 ToColor32(Color value);

 private:
  std::int32_t width = 0;
  std::int32_t height = 0;
  Storage storage = Storage::Bytes;
  std::vector<Color32> bytes;
  std::vector<float> floats;
};

}  // namespace Engine
