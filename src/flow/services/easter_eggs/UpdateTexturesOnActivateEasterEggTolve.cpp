/*
 * Supplies a Paint step driven by an authored list, so one download can appear at several places
 * and sizes within the same copy.
 */
#include "flow/services/easter_eggs/UpdateTexturesOnActivateEasterEggTolve.h"

#include "flow/services/easter_eggs/LogoPainting.h"
#include "platform/reflection/Reflection.h"
#include "platform/render/textures/Texture2D.h"

namespace Orvalis::Data {

void UpdateTexturesOnActivateEasterEggTolve::Paint(Engine::Texture2D& copy, const Engine::Texture2D& image) {
  // Each place scales the downloaded image afresh. Where places overlap, a later one multiplies
  // with or replaces the earlier result; an empty list leaves the copy unpainted, and it is still
  // shown.
  for (const WriteYoutuberLogoData& place : placesToWrite)
    LogoPainting::WriteImage(copy, *image.ScaledCopy(place.logoSizeX, place.logoSizeY), place.writeX, place.writeY,
                             multiplyColorWithOriginalTexture);
}

void UpdateTexturesOnActivateEasterEggTolve::Reflect(Engine::TypeBuilder<UpdateTexturesOnActivateEasterEggTolve>& t) {
  t.Base<EasterEggLogoPainter>()
      .Field("placesToWrite", &UpdateTexturesOnActivateEasterEggTolve::placesToWrite)
      .Field("multiplyColorWithOriginalTexture", &UpdateTexturesOnActivateEasterEggTolve::multiplyColorWithOriginalTexture);
}

BRASK_REGISTER_COMPONENT(UpdateTexturesOnActivateEasterEggTolve);

}  // namespace Orvalis::Data
