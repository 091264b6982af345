#pragma once
// On each success of the name entry, downloads the matched entry's image, scales it to 128 by
// 128 pixels and multiplies it into the bottom-left corner of a fresh readable copy of
// `textureToInsertLogo`, then shows that copy on `materialToUpdateTexture`. A failed download is
// logged with the request's error text and paints nothing. Without a manager in the scenes at
// its start it never changes; when it is destroyed the material shows `textureToInsertLogo` again
// and a download under way is dropped.
#include <memory>
#include <string>

#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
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

class UpdateTexturesOnActivateEasterEgg final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<UpdateTexturesOnActivateEasterEgg>& t);

  // The copy painted by the last finished success; null before one.
  const std::shared_ptr<Engine::Texture2D>& ReadableTexture() const { return readableTexture; }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  Engine::Task<> PaintLogo(std::string name);

  // Authored fields.
  Engine::Ref<Engine::GameObject> youtuberIcon;  // not read
  std::shared_ptr<Engine::Texture> textureToInsertLogo;
  std::shared_ptr<Engine::Material> materialToUpdateTexture;

  Engine::Ref<EasterEggsManager> manager;
  std::shared_ptr<Engine::Texture2D> readableTexture;
  Engine::CancellationTokenSource lifetime;
  Engine::Subscription onSuccess;
};

}  // namespace Orvalis::Data
