#pragma once
// What the two logo-painting reactions of the name entry share: on each success they download the
// matched entry's image, paint it (as each kind does) into a fresh readable copy of
// `textureToInsertLogo` and show that copy on `materialToUpdateTexture`. A failed download is
// logged with the request's error text and paints nothing. Without a manager in the scenes at its
// start it never changes; when it is destroyed the material shows `textureToInsertLogo` again and
// a download under way is dropped.
#include <memory>
#include <string>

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

class EasterEggLogoPainter : public Engine::Component {
 public:
  // The copy painted by the last finished success; null before one.
  const std::shared_ptr<Engine::Texture2D>& ReadableTexture() const { return readableTexture; }

  static void Reflect(Engine::TypeBuilder<EasterEggLogoPainter>& t);

 protected:
  void Start() override;
  void OnDestroy() override;
  // Writes the downloaded image into the copy.
  virtual void Paint(Engine::Texture2D& copy, const Engine::Texture2D& image) = 0;

 private:
  Engine::Task<> PaintLogo(std::string name);

  // Authored fields.
  std::shared_ptr<Engine::Texture> textureToInsertLogo;
  std::shared_ptr<Engine::Material> materialToUpdateTexture;

  Engine::Ref<EasterEggsManager> manager;
  std::shared_ptr<Engine::Texture2D> readableTexture;
  Engine::CancellationTokenSource lifetime;
  Engine::Subscription onSuccess;
};

}  // namespace Orvalis::Data
