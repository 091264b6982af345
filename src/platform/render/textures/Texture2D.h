#pragma once
// A readable texture: pixels kept on the CPU side, written with SetPixel/SetPixels and shown to
// renderers (RenderedTexel) only once Apply uploads them. Row 0 is the bottom row and column 0 the
// left column, as the engine counts. A new texture is opaque white.
// Writes outside the texture are ignored; reads outside follow the wrap mode (Repeat wraps
// around, Clamp takes the nearest edge pixel). RGBA32 keeps every channel to the nearest 1/255.
// Level data may declare one as {"type": "Texture2D", "width", "height"}, or as a picture of the
// level {"type": "Texture2D", "file": "textures/Wood.png", "wrapMode": "Repeat"}: a PNG or JPEG
// read through the level's file checks and the decoders made for untrusted images, within
// FileLimits(). A file that cannot be used is reported naming it, and the texture stays white.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/textures/PixelBuffer.h"
#include "platform/render/textures/Texture.h"

namespace Engine {

template <class T>
class TypeBuilder;
struct ImageLimits;

enum class TextureFormat { RGBA32, RGBAFloat };
enum class TextureWrapMode { Repeat, Clamp };

// A pixel rectangle: x, y of its first column and row, then its size.
struct RectInt {
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
};

class Texture2D final : public Texture {
 public:
  // A negative size is read as 0 (an empty texture).
  static std::shared_ptr<Texture2D> Create(std::int32_t width, std::int32_t height,
                                           TextureFormat format = TextureFormat::RGBA32, bool mipChain = true,
                                           std::string name = {});
  // An RGBA32 texture without a mipmap chain that takes over `pixels` (row by row from row 0)
  // and is applied: no pixel is touched, so a large decoded picture costs the frame nothing.
  // A count other than width * height is reported and gives an empty texture.
  static std::shared_ptr<Texture2D> FromPixels32(std::int32_t width, std::int32_t height,
                                                 std::vector<Color32> pixels, std::string name = {});

  TextureFormat Format() const { return format; }
  // 1 without a mipmap chain, else one level per halving down to 1 pixel.
  std::int32_t MipmapCount() const;
  TextureWrapMode WrapMode() const { return wrapMode; }
  void SetWrapMode(TextureWrapMode value) { wrapMode = value; }

  Color GetPixel(std::int32_t x, std::int32_t y) const;
  void SetPixel(std::int32_t x, std::int32_t y, Color value);
  // Every pixel, row by row from row 0.
  std::vector<Color> GetPixels() const;
  // Needs exactly Width() * Height() colours; another count is reported and changes nothing.
  void SetPixels(const std::vector<Color>& colors);
  std::vector<Color32> GetPixels32() const;
  void SetPixels32(const std::vector<Color32>& colors);

  // The bilinear sample at normalised coordinates: texel (i, j) has its centre at
  // ((i + 0.5) / Width(), (j + 0.5) / Height()); neighbours outside follow the wrap mode.
  Color GetPixelBilinear(float u, float v) const;
  // A new texture of width by height in this one's format, with a mipmap chain, whose pixel
  // (x, y) is the bilinear sample at (x / width, y / height), applied.
  std::shared_ptr<Texture2D> ScaledCopy(std::int32_t width, std::int32_t height) const;

  // Copies the rectangle `source` of the active render target to this texture, its first pixel at
  // (destX, destY); parts outside either are left out. Without an active target it is reported
  // and nothing changes.
  void ReadPixels(RectInt source, std::int32_t destX, std::int32_t destY);

  // Uploads the pixels written so far: renderers see them from now on. The upload shares the
  // pixels until the next write, which copies them once.
  void Apply(bool updateMipmaps = true);
  Color RenderedTexel(std::int32_t x, std::int32_t y) const override;
  // The uploaded pixels of an RGBA32 texture, row by row from row 0; null for RGBAFloat.
  const std::vector<Color32>* RenderedPixels32() const;

  static const ImageLimits& FileLimits();

  static void Reflect(TypeBuilder<Texture2D>& t);
  void OnLoaded() override;
  void OnLoadedFrom(const LevelContext& level) override;

 private:
  void Allocate();
  bool Resolve(std::int32_t& x, std::int32_t& y) const;
  PixelBuffer& Writable();

  TextureFormat format = TextureFormat::RGBA32;
  bool mipChain = true;
  TextureWrapMode wrapMode = TextureWrapMode::Repeat;
  std::string file;
  std::shared_ptr<PixelBuffer> pixels = std::make_shared<PixelBuffer>();
  std::shared_ptr<const PixelBuffer> uploaded = pixels;
};

}  // namespace Engine
