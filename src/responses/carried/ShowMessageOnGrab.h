#pragma once
// Shows its localized message on the HUD's one-line message when its item reaches the hand; with
// metOnlyOnce only the first time.

#include <string>

#include "platform/core/Component.h"
#include "responses/IOnGrab.h"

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
namespace Orvalis::Utils {
class ICancellationTokenProvider;
}

namespace Orvalis::Game::Interaction {

class ShowMessageOnGrab final : public Engine::Component, public IOnGrab {
 public:
  static void Reflect(Engine::TypeBuilder<ShowMessageOnGrab>& t);
  void Inject(Engine::Resolver& r) override;
  void DoOnGrab() override;
  void DoOnUpdate() override {}
  void DoOnHide() override {}
  void DoOnShow() override {}

 private:
  std::string message;  // authored
  bool metOnlyOnce = false;  // authored
  bool met = false;  // own
  Views::ICanvasRoot* canvasRoot = nullptr;  // injected
  ILocalizationService* localizationService = nullptr;  // injected
  Utils::ICancellationTokenProvider* ctProvider = nullptr;  // injected
};

}  // namespace Orvalis::Game::Interaction
