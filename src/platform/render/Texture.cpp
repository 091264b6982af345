/*
 * Builds textures in code and describes their fields for level data, with one check that raises
 * negative dimensions to 0.
 */
#include "platform/render/Texture.h"

#include <fmt/format.h>

#include "platform/core/Debug.h"
#include "platform/reflection/TypeRegistry.h"

namespace Engine {

std::shared_ptr<Texture> Texture::Create(std::string name, std::int32_t width, std::int32_t height) {
  auto texture = std::make_shared<Texture>();
  ObjectAccess::SetSelf(*texture, texture);
  texture->SetName(std::move(name));
  texture->width = width;
  texture->height = height;
  // Called by hand so that a texture made in code passes the same check; the name is set earlier
  // because the warning prints it.
  texture->OnLoaded();
  return texture;
}

void Texture::Reflect(TypeBuilder<Texture>& t) { t.Field("width", &Texture::width).Field("height", &Texture::height); }

void Texture::OnLoaded() {
  // The pairs hold pointers, so the write reaches the member although the pair is a copy.
  for (auto [field, value] : {std::pair{"width", &width}, std::pair{"height", &height}}) {
    if (*value >= 0) continue;
    Debug::LogWarning(fmt::format("Texture '{}': '{}' is negative; using 0", Name(), field));
    *value = 0;
  }
}

BRASK_REGISTER_ASSET(Texture);

}  // namespace Engine
