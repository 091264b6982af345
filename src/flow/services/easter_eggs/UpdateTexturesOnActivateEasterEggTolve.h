#pragma once
// On each success of the name entry, writes the matched entry's image into a fresh readable copy
// of `textureToInsertLogo` at every place of `placesToWrite`, in list order, scaled to that
// place's size: multiplied with the pixels there when `multiplyColorWithOriginalTexture`, else
// replacing them, and shows the copy on `materialToUpdateTexture` (see EasterEggLogoPainter for
// the download and its edges).
#include <vector>

#include "flow/services/easter_eggs/EasterEggLogoPainter.h"
#include "flow/services/easter_eggs/WriteYoutuberLogoData.h"

namespace Orvalis::Data {

class UpdateTexturesOnActivateEasterEggTolve final : public EasterEggLogoPainter {
 public:
  static void Reflect(Engine::TypeBuilder<UpdateTexturesOnActivateEasterEggTolve>& t);

 protected:
  void Paint(Engine::Texture2D& copy, const Engine::Texture2D& image) override;

 private:
  // Authored fields.
  std::vector<WriteYoutuberLogoData> placesToWrite;
  bool multiplyColorWithOriginalTexture = false;
};

}  // namespace Orvalis::Data
