/*
 * Creates and validates textures known by name and size. Create and level loading share the checks
 * in OnLoaded, which turns bad dimensions into 0 with a warning instead of failing.
 */
#include "platform/render/textures/Texture.h"

#include <algorithm>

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
  texture->OnLoaded();
  return texture;
}

void Texture::Reflect(TypeBuilder<Texture>& t) { t.Field("width", &Texture::width).Field("height", &Texture::height); }

void Texture::OnLoaded() {
  // Holds pointers to the members, so the correction below changes the texture itself.
  for (auto [field, value] : {std::pair{"width", &width}, std::pair{"height", &height}}) {
    if (*value >= 0) continue;
    Debug::LogWarning(fmt::format("Texture '{}': '{}' is negative; using 0", Name(), field));
    *value = 0;
  }
  // Runs after the negatives are fixed. Both sides are zeroed, so no half-valid size remains.
  if (!WithinSizeLimit(width, height)) {
    Debug::LogWarning(fmt::format("Texture '{}': {}x{} pixels is over the limit of {} a side and {} in all; using 0x0",
                                  Name(), width, height, MaxSide, MaxPixels));
    width = 0;
    height = 0;
  }
}

// Both limits apply: 16384x4096 is exactly MaxPixels and passes, 16384x4097 does not. A negative
// side counts as 0 in the product.
bool Texture::WithinSizeLimit(std::int32_t width, std::int32_t height) {
  return width <= MaxSide && height <= MaxSide &&
         static_cast<std::int64_t>(std::max(width, 0)) * std::max(height, 0) <= MaxPixels;
}

BRASK_REGISTER_ASSET(Texture);

}  // namespace Engine
