#pragma once
// One place of a texture to write the downloaded image at: its first pixel goes to column
// `writeX`, row `writeY`, scaled to `logoSizeX` by `logoSizeY` pixels.
#include <cstdint>

namespace Engine {
template <class T>
class TypeBuilder;
}

struct WriteYoutuberLogoData {
  std::int32_t writeX = 0;
  std::int32_t writeY = 0;
  std::int32_t logoSizeX = 0;
  std::int32_t logoSizeY = 0;

  static void Reflect(Engine::TypeBuilder<WriteYoutuberLogoData>& t);
};
