#pragma once
// Shows its localized text on the one-line message for `duration` seconds, its font no larger than
// maxFontSize, when its object is used.

#include <cstdint>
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

class ShowTextOnInteractWithFontSize final : public OnInteract {
 public:
  static void Reflect(Engine::TypeBuilder<ShowTextOnInteractWithFontSize>& t);
  void Inject(Engine::Resolver& r) override;
  Engine::Task<> DoOnInteract(Engine::CancellationToken token) override;

 private:
  std::string text;  // authored
  float duration = 0.0f;  // authored
  std::int32_t maxFontSize = 0;  // authored
  Views::ICanvasRoot* canvasRoot = nullptr;  // injected
  ILocalizationService* localizationService = nullptr;  // injected
};

}  // namespace Orvalis::Game::Interaction
