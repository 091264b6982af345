#pragma once
// While its event is not achieved, a use shows its localized text with every "{0}" replaced by the
// localized replaceText; once the event is achieved it is silent.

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
namespace Orvalis::CheckableEvents {
class ICheckableEventsProvider;
}

namespace Orvalis::Game::Interaction {

class ShowTextModifiableOnInteract final : public OnInteract {
 public:
  static void Reflect(Engine::TypeBuilder<ShowTextModifiableOnInteract>& t);
  void Inject(Engine::Resolver& r) override;
  Engine::Task<> DoOnInteract(Engine::CancellationToken token) override;

 private:
  std::string text;  // authored
  std::string replaceText;  // authored
  std::string checkEventToShowOrNot;  // authored
  Views::ICanvasRoot* canvasRoot = nullptr;  // injected
  ILocalizationService* localizationService = nullptr;  // injected
  CheckableEvents::ICheckableEventsProvider* checkableEventsProvider = nullptr;  // injected
};

}  // namespace Orvalis::Game::Interaction
