/*
 * Supplies the Paint step for a single logo at a fixed size and place; the base class makes the
 * copy before it and shows it afterwards.
 */
#include "flow/services/easter_eggs/UpdateTexturesOnActivateEasterEgg.h"

#include <cstdint>

#include "flow/services/easter_eggs/LogoPainting.h"
#include "platform/core/GameObject.h"
#include "platform/reflection/Reflection.h"
#include "platform/render/textures/Texture2D.h"

namespace Orvalis::Data {
namespace {
constexpr std::int32_t kLogoSize = 128;
}

void UpdateTexturesOnActivateEasterEgg::Paint(Engine::Texture2D& copy, const Engine::Texture2D& image) {
  // The offsets of 0 put image pixel (j, i) on copy pixel (j, i); a copy smaller than 128 pixels
  // keeps just the part that fits.
  LogoPainting::WriteImage(copy, *image.ScaledCopy(kLogoSize, kLogoSize), 0, 0, true);
}

void UpdateTexturesOnActivateEasterEgg::Reflect(Engine::TypeBuilder<UpdateTexturesOnActivateEasterEgg>& t) {
  t.Base<EasterEggLogoPainter>().Field("youtuberIcon", &UpdateTexturesOnActivateEasterEgg::youtuberIcon);
}

BRASK_REGISTER_COMPONENT(UpdateTexturesOnActivateEasterEgg);

}  // namespace Orvalis::Data
