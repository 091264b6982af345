#pragma once
// Each time the condition beside it is found met, shows its localized message as the one-line game
// message (default colour, application token), without waiting; nothing without a message view.
#include <string>

#include "responses/begin/OnConditionMet.h"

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

class ShowMessageOnConditionMet final : public OnConditionMet {
 public:
  static void Reflect(Engine::TypeBuilder<ShowMessageOnConditionMet>& t);
  void Inject(Engine::Resolver& resolver) override;

 protected:
  void DoOnConditionMet() override;

 private:
  std::string message;
  Views::ICanvasRoot* canvasRoot = nullptr;                  // injected
  ILocalizationService* localizationService = nullptr;       // injected
  Utils::ICancellationTokenProvider* ctProvider = nullptr;   // injected
};

}  // namespace Orvalis::Game::Interaction
