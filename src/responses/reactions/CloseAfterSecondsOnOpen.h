#pragma once
// Each opening of the door on its object starts a wait of secondsToClose seconds of game time; a door
// still open when a wait ends closes with its motion.

#include "platform/async/Task.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace Engine {
template <class T>
class TypeBuilder;
class Resolver;
}
namespace Orvalis::Game::Interaction {
class IOpenClose;
}
namespace Orvalis::Utils {
class ITimeAdapter;
}

namespace Orvalis::Game::Interaction {

class CloseAfterSecondsOnOpen final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<CloseAfterSecondsOnOpen>& t);
  void Inject(Engine::Resolver& r) override;

 protected:
  void Start() override;

 private:
  void React();
  Engine::Task<> CloseLater();
  float secondsToClose = 3.0f;  // authored
  Utils::ITimeAdapter* timeAdapter = nullptr;  // injected
  Engine::Ref<IOpenClose> openClose;  // own
  Engine::Subscription subscription;
};

}  // namespace Orvalis::Game::Interaction
