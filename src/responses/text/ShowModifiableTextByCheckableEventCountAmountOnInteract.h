#pragma once
// As ShowModifiableTextByCheckableEventCountOnInteract, with the count in place of
// completeAmountReplaceString and the total in place of totalAmountReplaceString.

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

class ShowModifiableTextByCheckableEventCountAmountOnInteract final : public OnInteract {
 public:
  static void Reflect(Engine::TypeBuilder<ShowModifiableTextByCheckableEventCountAmountOnInteract>& t);
  void Inject(Engine::Resolver& r) override;
  Engine::Task<> DoOnInteract(Engine::CancellationToken token) override;

 private:
  std::string notCompletedCountText;  // authored
  std::string completedCountText;  // authored
  std::vector<std::string> checkableEventsToCount;  // authored
  std::string completeAmountReplaceString = "{x}";  // authored
  std::string totalAmountReplaceString = "{y}";  // authored
  Views::ICanvasRoot* canvasRoot = nullptr;  // injected
  CheckableEvents::ICheckableEventsProvider* checkableEventsProvider = nullptr;  // injected
  ILocalizationService* localizationService = nullptr;  // injected
};

}  // namespace Orvalis::Game::Interaction
