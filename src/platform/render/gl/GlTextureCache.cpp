/*
 * Keeps one GL texture for each engine texture, keyed by the texture's address. Get returns the
 * held copy while the weak reference and the revision still match, and otherwise uploads the
 * texels again with mipmaps, filtering and wrapping. Collect frees the copies whose textures are
 * gone, so something has to call it from time to time.
 */
#include "platform/render/gl/GlTextureCache.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/render/textures/Texture.h"
#include "platform/render/textures/Texture2D.h"

namespace Engine {

GlTextureCache::~GlTextureCache() {
  for (auto& [key, entry] : entries) glDeleteTextures(1, &entry.id);
}

unsigned GlTextureCache::Get(const std::shared_ptr<Texture>& texture) {
  if (!texture || texture->Width() <= 0 || texture->Height() <= 0) return 0;
  // Adds an empty entry (id 0) on first use; both checks below pass over it and a GL name is made
  // later.
  Entry& entry = entries[texture.get()];
  // The address alone proves nothing, as a new texture may be allocated where a dead one was, so
  // the weak reference has to lock to this very texture.
  if (entry.id && entry.texture.lock() == texture && entry.revision == texture->Revision()) return entry.id;
  if (entry.id && entry.texture.lock() != texture) {  // a new texture at a freed address
    glDeleteTextures(1, &entry.id);
    entry.id = 0;
  }
  const int w = texture->Width(), h = texture->Height();
  const auto* readable = dynamic_cast<const Texture2D*>(texture.get());
  // A byte texture goes up as it is stored; others are read texel by texel.
  const std::vector<Color32>* stored = readable ? readable->RenderedPixels32() : nullptr;
  std::vector<unsigned char> pixels;
  if (!stored) {
    pixels.resize(static_cast<size_t>(w) * h * 4);
    // Adding a half rounds to the nearest byte: 0.5 becomes 127.5 + 0.5 = 128.
    auto byte = [](float v) { return static_cast<unsigned char>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const Color c = texture->RenderedTexel(x, y);
        unsigned char* p = &pixels[(static_cast<size_t>(y) * w + x) * 4];
        p[0] = byte(c.r);
        p[1] = byte(c.g);
        p[2] = byte(c.b);
        p[3] = byte(c.a);
      }
  }
  const void* upload = stored ? static_cast<const void*>(stored->data()) : static_cast<const void*>(pixels.data());
  if (!entry.id) glGenTextures(1, &entry.id);
  glBindTexture(GL_TEXTURE_2D, entry.id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, srgb ? GL_SRGB8_ALPHA8 : GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               upload);
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  if (anisotropy < 0.0f) {
    // Set to 0 before the search, so the extension list is walked once for this cache even when
    // neither name is found.
    anisotropy = 0.0f;
    GLint count = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &count);
    for (GLint i = 0; i < count; ++i) {
      const auto* name = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(i)));
      if (name && (!std::strcmp(name, "GL_EXT_texture_filter_anisotropic") ||
                   !std::strcmp(name, "GL_ARB_texture_filter_anisotropic"))) {
        glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &anisotropy);
        break;
      }
    }
  }
  if (anisotropy > 1.0f) glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, std::min(anisotropy, 8.0f));
  // A texture that is not a Texture2D repeats.
  const GLint wrap = readable && readable->WrapMode() == TextureWrapMode::Clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  entry.texture = texture;
  entry.revision = texture->Revision();
  return entry.id;
}

void GlTextureCache::Collect() {
  for (auto it = entries.begin(); it != entries.end();) {
    if (it->second.texture.expired()) {
      glDeleteTextures(1, &it->second.id);
      it = entries.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace Engine
