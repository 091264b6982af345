#pragma once
// On each success of the name entry, downloads the matched entry's image and writes it into a
// fresh readable copy of `textureToInsertLogo` at every place of `placesToWrite`, in list order,
// scaled to that place's size: multiplied with the pixels there when
// `multiplyColorWithOriginalTexture`, else replacing them. The copy is then shown on
// `materialToUpdateTexture`. A failed download is logged with the request's error text and paints
// nothing. Without a manager in the scenes at its start it never changes; when it is destroyed the
// material shows `textureToInsertLogo` again and a download under way is dropped.
#include <memory>
#include <string>
#include <vector>

#include "flow/services/easter_eggs/WriteYoutuberLogoData.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace Engine {
class Material;
class Texture;
class Texture2D;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Orvalis::Data {

class EasterEggsManager;

class UpdateTexturesOnActivateEasterEggTolve final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<UpdateTexturesOnActivateEasterEggTolve>& t);

  // The copy painted by the last finished success; null before one.
  const std::shared_ptr<Engine::Texture2D>& ReadableTexture() const { return readableTexture; }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  Engine::Task<> PaintLogo(std::string name);

  // Authored fields.
  std::shared_ptr<Engine::Texture> textureToInsertLogo;
  std::shared_ptr<Engine::Material> materialToUpdateTexture;
  std::vector<WriteYoutuberLogoData> placesToWrite;
  bool multiplyColorWithOriginalTexture = false;

  Engine::Ref<EasterEggsManager> manager;
  std::shared_ptr<Engine::Texture2D> readableTexture;
  Engine::CancellationTokenSource lifetime;
  Engine::Subscription onSuccess;
};

}  // namespace Orvalis::Data
