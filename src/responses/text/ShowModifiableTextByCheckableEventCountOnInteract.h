#pragma once
// When its object is used, counts the listed events that are achieved (a name listed twice counts
// twice) and shows notCompletedCountText below the total or completedCountText at it, "{0}" replaced
// by the count; an empty key shows nothing.

#include <string>
#include <vector>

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

class ShowModifiableTextByCheckableEventCountOnInteract final : public OnInteract {
 public:
  static void Reflect(Engine::TypeBuilder<ShowModifiableTextByCheckableEventCountOnInteract>& t);
  void Inject(Engine::Resolver& r) override;
  Engine::Task<> DoOnInteract(Engine::CancellationToken token) override;

 private:
  std::string notCompletedCountText;  // authored
  std::string completedCountText;  // authored
  std::vector<std::string> checkableEventsToCount;  // authored
  Views::ICanvasRoot* canvasRoot = nullptr;  // injected
  CheckableEvents::ICheckableEventsProvider* checkableEventsProvider = nullptr;  // injected
  ILocalizationService* localizationService = nullptr;  // injected
};

}  // namespace Orvalis::Game::Interaction
