#pragma once
// A hint zone of the zone graph: the player's zone detector calls DoOnEnterZone when it enters
// the volume and DoOnExitZone when it leaves it (and at the end of a game); each passes the call
// on, without awaiting, to every trigger zone (IOnTrigger) on the active objects of its own
// object and below it, with the application token.
#include "ai/zones/IHintTrigger.h"
#include "platform/core/Component.h"

namespace Engine {
template <class T>
class TypeBuilder;
}
namespace Orvalis::Utils {
class ICancellationTokenProvider;
}

namespace Orvalis::Game::IA {

class HintTrigger final : public Engine::Component, public IHintTrigger {
 public:
  static void Reflect(Engine::TypeBuilder<HintTrigger>&) {}
  void Inject(Engine::Resolver& resolver) override;

  void DoOnEnterZone() override;
  void DoOnExitZone() override;

 private:
  Utils::ICancellationTokenProvider* ctProvider = nullptr;  // injected
};

}  // namespace Orvalis::Game::IA
