#pragma once
// The first use for its item, across games, unlocks the item's hint description in the saved hint
// record and shows the localized description for `duration` seconds in hintTextColor; later uses do
// nothing.

#include <memory>
#include <string>

#include "platform/core/math/Color.h"
#include "responses/OnInteract.h"

namespace Engine {
template <class T>
class TypeBuilder;
class Resolver;
}
namespace Orvalis::Views {
class ICanvasRoot;
}
namespace Orvalis::Game {
class ILocalizationService;
}
namespace Orvalis::Data {
class IHintsMediator;
}
namespace Orvalis::Scriptables::Items {
class ItemDataAsset;
}

namespace Orvalis::Game::Interaction {

class ShowDescriptionHintOnInteract final : public OnInteract {
 public:
  static void Reflect(Engine::TypeBuilder<ShowDescriptionHintOnInteract>& t);
  void Inject(Engine::Resolver& r) override;
  Engine::Task<> DoOnInteract(Engine::CancellationToken token) override;

 private:
  float duration = 0.0f;  // authored
  std::shared_ptr<Scriptables::Items::ItemDataAsset> itemAsset;  // authored
  Engine::Color hintTextColor;  // authored
  Views::ICanvasRoot* canvasRoot = nullptr;  // injected
  ILocalizationService* localizationService = nullptr;  // injected
  Data::IHintsMediator* hintsMediator = nullptr;  // injected
};

}  // namespace Orvalis::Game::Interaction
