#pragma once
// Tells the player, as a one-line message, that the minigame on its object put the carried item
// away. Without a message view among the game views nothing is shown.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace Engine {
template <class T>
class TypeBuilder;
}
namespace Orvalis::Utils {
class ICancellationTokenProvider;
}
namespace Orvalis::Views {
class ICanvasRoot;
}

namespace Orvalis::Game {

class ILocalizationService;
class IMiniGame;

class ShowTextOnMinigameSaveObjectInHand final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<ShowTextOnMinigameSaveObjectInHand>& t);
  void Inject(Engine::Resolver& resolver) override;

 protected:
  void Start() override;

 private:
  void ShowText();

  std::string text;  // authored: localization key

  Views::ICanvasRoot* canvasRoot = nullptr;                  // injected
  ILocalizationService* localizationService = nullptr;       // injected
  Utils::ICancellationTokenProvider* ctProvider = nullptr;   // injected
  IMiniGame* miniGame = nullptr;
  Engine::Subscription subscription;
};

}  // namespace Orvalis::Game
