#pragma once
// Render targets. Temporary ones come from a pool: GetTemporary hands out a released target of
// the same description when there is one, else a new one; ReleaseTemporary gives it back. One
// target at a time is active (what ReadPixels reads); none means the screen.
// The headless model keeps colours as written: no colour-space conversion happens.
#include <cstdint>
#include <memory>

#include "platform/render/textures/PixelBuffer.h"
#include "platform/render/textures/Texture.h"

namespace Engine {

enum class RenderTextureFormat { Default, ARGB32, ARGBFloat };
enum class RenderTextureReadWrite { Default, Linear, sRGB };

class RenderTexture final : public Texture {
 public:
  // A target of that size, cleared to transparent black; depthBuffer is the depth bits (0: none).
  static std::shared_ptr<RenderTexture> Create(std::int32_t width, std::int32_t height, std::int32_t depthBuffer = 0,
                                               RenderTextureFormat format = RenderTextureFormat::Default,
                                               RenderTextureReadWrite readWrite = RenderTextureReadWrite::Default);

  static std::shared_ptr<RenderTexture> GetTemporary(std::int32_t width, std::int32_t height,
                                                     std::int32_t depthBuffer = 0,
                                                     RenderTextureFormat format = RenderTextureFormat::Default,
                                                     RenderTextureReadWrite readWrite = RenderTextureReadWrite::Default);
  // Releasing a target that is not a temporary one in use is reported and ignored.
  static void ReleaseTemporary(const std::shared_ptr<RenderTexture>& target);
  // Temporary targets handed out and not yet released.
  static int TemporariesInUse();

  static std::shared_ptr<RenderTexture> Active();
  static void SetActive(std::shared_ptr<RenderTexture> target);

  std::int32_t Depth() const { return depth; }
  RenderTextureFormat Format() const { return format; }
  RenderTextureReadWrite ReadWrite() const { return readWrite; }

  Color GetTexel(std::int32_t x, std::int32_t y) const { return pixels.Get(x, y); }
  void SetTexel(std::int32_t x, std::int32_t y, Color value);
  void Clear(Color value);
  Color RenderedTexel(std::int32_t x, std::int32_t y) const override { return pixels.Get(x, y); }

 private:
  std::int32_t depth = 0;
  RenderTextureFormat format = RenderTextureFormat::Default;
  RenderTextureReadWrite readWrite = RenderTextureReadWrite::Default;
  bool temporary = false;
  bool inUse = false;
  PixelBuffer pixels;
};

namespace Graphics {
// Draws `source` over the whole of `target`: texel for texel when the sizes match, otherwise
// the nearest source texel of each target texel's centre.
void Blit(const Texture& source, RenderTexture& target);
}  // namespace Graphics

}  // namespace Engine
