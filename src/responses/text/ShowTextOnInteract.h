#pragma once
// Shows its localized text on the HUD's one-line message for `duration` seconds (0: the view's own
// time) when its object is used.

#include <string>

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

namespace Orvalis::Game::Interaction {

class ShowTextOnInteract final : public OnInteract {
 public:
  static void Reflect(Engine::TypeBuilder<ShowTextOnInteract>& t);
  void Inject(Engine::Resolver& r) override;
  Engine::Task<> DoOnInteract(Engine::CancellationToken token) override;

 private:
  std::string text;  // authored
  float duration = 0.0f;  // authored
  Views::ICanvasRoot* canvasRoot = nullptr;  // injected
  ILocalizationService* localizationService = nullptr;  // injected
};

}  // namespace Orvalis::Game::Interaction
