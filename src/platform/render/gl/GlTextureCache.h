#pragma once
// Copies of textures on the graphics card, made on first use and made again when the texture's
// revision changes; copies of textures that no longer exist are dropped by Collect. A texture with
// no pixels (zero size) has no copy: renderers draw it as white. Copies have mipmaps and, where
// the context offers it, anisotropic filtering. A cache for lit scenes keeps texels as sRGB, so
// shaders read them in linear space; one for the user interface reads them as they are.
#include <cstdint>
#include <memory>
#include <unordered_map>

namespace Engine {

class Texture;

class GlTextureCache {
 public:
  explicit GlTextureCache(bool srgb = false) : srgb(srgb) {}
  ~GlTextureCache();
  GlTextureCache(const GlTextureCache&) = delete;
  GlTextureCache& operator=(const GlTextureCache&) = delete;

  // The GL texture name, or 0 for none.
  unsigned Get(const std::shared_ptr<Texture>& texture);
  void Collect();
  size_t Size() const { return entries.size(); }

 private:
  struct Entry {
    std::weak_ptr<Texture> texture;
    unsigned id = 0;
    std::uint64_t revision = 0;
  };
  std::unordered_map<const Texture*, Entry> entries;
  bool srgb = false;
  float anisotropy = -1.0f;  // the context's largest, read on first use; 0 when it has none
};

}  // namespace Engine
