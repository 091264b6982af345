#pragma once
// On each success of the name entry, multiplies the matched entry's image, scaled to 128 by 128
// pixels, into the bottom-left corner of a fresh readable copy of `textureToInsertLogo` and shows
// that copy on `materialToUpdateTexture` (see EasterEggLogoPainter for the download and its edges).
#include "flow/services/easter_eggs/EasterEggLogoPainter.h"

namespace Engine {
class GameObject;
}

namespace Orvalis::Data {

class UpdateTexturesOnActivateEasterEgg final : public EasterEggLogoPainter {
 public:
  static void Reflect(Engine::TypeBuilder<UpdateTexturesOnActivateEasterEgg>& t);

 protected:
  void Paint(Engine::Texture2D& copy, const Engine::Texture2D& image) override;

 private:
  Engine::Ref<Engine::GameObject> youtuberIcon;  // authored; not read
};

}  // namespace Orvalis::Data
