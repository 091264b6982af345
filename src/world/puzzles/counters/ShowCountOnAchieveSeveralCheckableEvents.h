#pragma once
// Tells how far the player got: on every achieve of a listed event `counter` grows by one and the
// one-line message view shows the localized `messageText` with "{0}" replaced by `counter` and
// "{1}" by the number of listed events; the achieve that brings `counter` to that number shows
// nothing unless `showTextInLastOne`. The counting is of raw notifications, not of events: an
// event achieved twice counts twice, so a count can pass the number of events. Without a
// message view nothing shows.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace Engine {
template <class T>
class TypeBuilder;
}
namespace Orvalis::CheckableEvents {
class ICheckableEventsProvider;
}
namespace Orvalis::Views {
class ICanvasRoot;
}
namespace Orvalis::Utils {
class ICancellationTokenProvider;
}
namespace Orvalis::Game {
class ILocalizationService;
}

namespace Orvalis::Game::Environment {

class ShowCountOnAchieveSeveralCheckableEvents final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<ShowCountOnAchieveSeveralCheckableEvents>& t);
  void Inject(Engine::Resolver& resolver) override;
  std::int32_t Counter() const { return counter; }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void OnAchieve();

  // Authored fields.
  std::string messageText;
  std::vector<std::string> eventsToCheckName;
  bool showTextInLastOne = false;

  CheckableEvents::ICheckableEventsProvider* checkableEventsProvider = nullptr;  // injected
  ILocalizationService* localizationService = nullptr;                           // injected
  Views::ICanvasRoot* canvasRoot = nullptr;                                      // injected
  Utils::ICancellationTokenProvider* ctProvider = nullptr;                       // injected
  std::int32_t counter = 0;
  Engine::Subscriptions subscriptions;
};

}  // namespace Orvalis::Game::Environment
