#pragma once
// Reads back the frame drawn into the bound framebuffer and writes it as a PNG (stb_image_write).
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/math/Color.h"

namespace Engine {

struct FrameCapture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // rows from the top, 4 bytes a pixel

  // The width x height pixels at the bottom left of the bound framebuffer.
  static FrameCapture Read(int width, int height);
  // The pixel at (x, y) counted from the bottom left, as Display counts; black outside.
  Color At(int x, int y) const;
  // False, with `error` filled, when the file cannot be written.
  bool WritePng(const std::filesystem::path& file, std::string& error) const;
};

}  // namespace Engine
