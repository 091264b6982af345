/*
 * Turns the bound framebuffer's pixels into an RGBA image held top row first, looks up single
 * pixels in it and encodes it as a PNG. Read fills the buffer that At and WritePng then use. A
 * size below 1 leaves the capture empty, so At answers black and WritePng reports an error.
 */
#include "platform/render/gl/FrameCapture.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <fmt/format.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cstring>

#include "platform/files/WriteWholeFile.h"

namespace Engine {

FrameCapture FrameCapture::Read(int width, int height) {
  FrameCapture frame;
  if (width < 1 || height < 1) return frame;
  frame.width = width;
  frame.height = height;
  std::vector<std::uint8_t> bottomUp(static_cast<size_t>(width) * height * 4);
  // Alignment 1 keeps rows tightly packed, as the buffer's size assumes, whatever was set before.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  frame.rgba.resize(bottomUp.size());
  const size_t row = static_cast<size_t>(width) * 4;
  // OpenGL hands over the bottom row first, so rows are reversed: with height 3, source row 0
  // lands in row 2.
  for (int y = 0; y < height; ++y)
    std::memcpy(&frame.rgba[static_cast<size_t>(height - 1 - y) * row], &bottomUp[static_cast<size_t>(y) * row], row);
  return frame;
}

Color FrameCapture::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return Color::Black();
  // Undoes the reversal, since y counts from the bottom: with height 3, y = 0 reads stored row 2.
  const std::uint8_t* p = &rgba[(static_cast<size_t>(height - 1 - y) * width + x) * 4];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

bool FrameCapture::WritePng(const std::filesystem::path& file, std::string& error) const {
  if (rgba.empty()) {
    error = "no frame to write";
    return false;
  }
  // Screenshots are opaque whatever alpha the frame's clear left behind.
  std::vector<std::uint8_t> opaque = rgba;
  for (size_t i = 3; i < opaque.size(); i += 4) opaque[i] = 255;
  // Encoded in memory first: stb's own file writer never tells a short write or a failed close
  // (a full disk) from success.
  std::vector<unsigned char> png;
  const auto append = [](void* context, void* data, int size) {
    auto& out = *static_cast<std::vector<unsigned char>*>(context);
    const auto* bytes = static_cast<const unsigned char*>(data);
    out.insert(out.end(), bytes, bytes + size);
  };
  if (!stbi_write_png_to_func(append, &png, width, height, 4, opaque.data(), width * 4) || png.empty()) {
    error = fmt::format("cannot encode '{}'", file.string());
    return false;
  }
  return WriteWholeFile(file, png.data(), png.size(), error);
}

}  // namespace Engine
