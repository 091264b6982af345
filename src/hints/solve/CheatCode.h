#pragma once
// The solve-it step that shows the code of a lock: the code drawn for the id is read first, the
// consequences run, then the code appears as a one-line message in the view's own colour and
// time. Without a one-line message view the step ends with an error after the consequences.
#include <memory>
#include <string>

#include "hints/solve/CheatElement.h"
#include "platform/core/Ref.h"

namespace Engine {
class Transform;
}
namespace Orvalis::Game::Interaction {
class IPasswordsProvider;
}
namespace Orvalis::Scriptables::Items {
class ItemDataAsset;
}
namespace Orvalis::Views {
class ICanvasRoot;
}

namespace Orvalis::Data::Progression::Cheat {

class CheatCode final : public CheatElement {
 public:
  std::string Name() const override;
  glm::vec3 ElementPosition() override;
  Engine::Task<> DoCheat(Engine::CancellationToken token) override;

  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<CheatCode>& t);

 private:
  // Authored fields.
  std::shared_ptr<Scriptables::Items::ItemDataAsset> grabbableItemDataAsset;  // the item that carries the code
  std::string codePasswordID;
  Engine::Ref<Engine::Transform> codeTransform;

  Game::Interaction::IPasswordsProvider* passwordsProvider = nullptr;  // injected
  Views::ICanvasRoot* canvasRoot = nullptr;                            // injected
};

}  // namespace Orvalis::Data::Progression::Cheat
