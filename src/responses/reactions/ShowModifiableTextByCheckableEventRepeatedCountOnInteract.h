#pragma once
// Counts every achieve of its event. Below checkableEventAmount it shows onAchieveEventMessage with
// the count and the amount in place of its markers; at the amount it shows onCompleteEventsMessage and
// achieves onAchieveEventCountEventName; above, nothing.

#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace Engine {
template <class T>
class TypeBuilder;
class Resolver;
}
namespace Orvalis::CheckableEvents {
class ICheckableEventsProvider;
}
namespace Orvalis::Utils {
class ICancellationTokenProvider;
}
namespace Orvalis::Views {
class ICanvasRoot;
}
namespace Orvalis::Game {
class ILocalizationService;
}

namespace Orvalis::Game::Interaction {

class ShowModifiableTextByCheckableEventRepeatedCountOnInteract final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<ShowModifiableTextByCheckableEventRepeatedCountOnInteract>& t);
  void Inject(Engine::Resolver& r) override;

 protected:
  void Start() override;

 private:
  void React();
  std::string onAchieveEventMessage;  // authored
  std::string replaceStringX = "{x}";  // authored
  std::string replaceStringY = "{y}";  // authored
  std::string onCompleteEventsMessage;  // authored
  std::int32_t checkableEventAmount = 0;  // authored
  std::string checkableEventName;  // authored
  std::string onAchieveEventCountEventName;  // authored
  std::int32_t eventAchievedAmount = 0;  // own
  CheckableEvents::ICheckableEventsProvider* checkableEventsProvider = nullptr;  // injected
  Utils::ICancellationTokenProvider* ctProvider = nullptr;  // injected
  Views::ICanvasRoot* canvasRoot = nullptr;  // injected
  ILocalizationService* localizationService = nullptr;  // injected
  Engine::Subscription subscription;
};

}  // namespace Orvalis::Game::Interaction
