#pragma once
// Each time its object's interaction is accepted, shows its localized text as the one-line game
// message for `duration` seconds (default colour, application token), without waiting; nothing
// without a message view.
#include <string>

#include "responses/begin/OnInteractionBegin.h"

namespace Orvalis::Views {
class ICanvasRoot;
}
namespace Orvalis::Game {
class ILocalizationService;
}
namespace Orvalis::Utils {
class ICancellationTokenProvider;
}

namespace Orvalis::Game::Interaction {

class ShowTextOnInteractionBegin final : public OnInteractionBegin {
 public:
  static void Reflect(Engine::TypeBuilder<ShowTextOnInteractionBegin>& t);
  void Inject(Engine::Resolver& resolver) override;

 protected:
  void DoOnInteractionBegin() override;

 private:
  std::string text;
  float duration = 0.0f;
  ILocalizationService* localizationService = nullptr;       // injected
  Utils::ICancellationTokenProvider* ctProvider = nullptr;   // injected
  Views::ICanvasRoot* canvasRoot = nullptr;                  // injected
};

}  // namespace Orvalis::Game::Interaction
