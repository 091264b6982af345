#pragma once
// A texture as the headless model sees it: a shared asset with a name and pixel dimensions.
// Level data declares one as a data asset file {"type": "Texture", "width", "height"}; every
// material naming the file shares the one texture.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Color.h"
#include "platform/level/DataAsset.h"

namespace Engine {

template <class T>
class TypeBuilder;

class Texture : public DataAsset {
 public:
  static std::shared_ptr<Texture> Create(std::string name, std::int32_t width = 0, std::int32_t height = 0);

  std::int32_t Width() const { return width; }
  std::int32_t Height() const { return height; }

  // What a renderer reads at a texel inside the size. A texture known only by its size has no
  // pixel data in the headless model and reads as opaque white.
  virtual Color RenderedTexel(std::int32_t x, std::int32_t y) const { return Color::White(); }
  // Changes each time what renderers read changes, so a copy on the graphics card knows it is stale.
  std::uint64_t Revision() const { return revision; }

  // Every texture's pixels are held in memory (twice for a readable one): a size past these is a
  // mistake or hostile data, never a picture.
  static constexpr std::int32_t MaxSide = 16384;
  static constexpr std::int64_t MaxPixels = 8192LL * 8192LL;
  static bool WithinSizeLimit(std::int32_t width, std::int32_t height);

  static void Reflect(TypeBuilder<Texture>& t);
  // A negative dimension is reported and read as 0; a size over the limits, as 0x0.
  void OnLoaded() override;

 protected:
  void SetSize(std::int32_t w, std::int32_t h) {
    width = w;
    height = h;
    ++revision;
  }
  void MarkChanged() { ++revision; }

 private:
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::uint64_t revision = 0;
};

}  // namespace Engine
