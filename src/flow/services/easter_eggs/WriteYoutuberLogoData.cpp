/*
 * Registers a place's position and size, which lets the reflected placesToWrite list carry whole
 * places.
 */
#include "flow/services/easter_eggs/WriteYoutuberLogoData.h"

#include "platform/reflection/Reflection.h"

void WriteYoutuberLogoData::Reflect(Engine::TypeBuilder<WriteYoutuberLogoData>& t) {
  t.Field("writeX", &WriteYoutuberLogoData::writeX)
      .Field("writeY", &WriteYoutuberLogoData::writeY)
      .Field("logoSizeX", &WriteYoutuberLogoData::logoSizeX)
      .Field("logoSizeY", &WriteYoutuberLogoData::logoSizeY);
}
