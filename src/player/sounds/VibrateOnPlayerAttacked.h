#pragma once
// Vibrates the device once on each hit and each stun of the IPlayer on its own object, while the
// Vibration option is on. Without a player on its object it does nothing.
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace Engine {
template <class T>
class TypeBuilder;
}
namespace Orvalis::Data {
class ISettings;
}

namespace Orvalis::Game::Player {

class VibrateOnPlayerAttacked final : public Engine::Component {
 public:
  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<VibrateOnPlayerAttacked>& t);

 protected:
  void Start() override;

 private:
  void Vibrate();

  Data::ISettings* settings = nullptr;  // injected
  Engine::Subscription onHit;
  Engine::Subscription onStun;
};

}  // namespace Orvalis::Game::Player
