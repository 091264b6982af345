#pragma once
// Encodes RGBA pixels as PNG bytes for tests. Rows are given top row first, as an image file
// stores them (the decoded texture's row 0 is the picture's bottom row).
#include <cstdint>
#include <string>
#include <vector>

#include <stb/stb_image_write.h>

namespace Engine::Testing {

struct Rgba {
  std::uint8_t r, g, b, a;
};

inline std::string EncodePng(int width, int height, const std::vector<Rgba>& topRowFirst) {
  std::string png;
  stbi_write_png_to_func(
      [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
      },
      &png, width, height, 4, topRowFirst.data(), width * 4);
  return png;
}

inline std::string SolidPng(int width, int height, Rgba color) {
  return EncodePng(width, height, std::vector<Rgba>(static_cast<size_t>(width) * static_cast<size_t>(height), color));
}

}  // namespace Engine::Testing
