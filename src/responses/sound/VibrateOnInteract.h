#pragma once
// Makes the device vibrate once when its object is used, while the player's vibration setting is on.

#include "responses/OnInteract.h"

namespace Engine {
template <class T>
class TypeBuilder;
class Resolver;
}
namespace Orvalis::Data {
class ISettings;
}

namespace Orvalis::Game::Interaction {

class VibrateOnInteract final : public OnInteract {
 public:
  static void Reflect(Engine::TypeBuilder<VibrateOnInteract>& t);
  void Inject(Engine::Resolver& r) override;
  Engine::Task<> DoOnInteract(Engine::CancellationToken token) override;

 private:
  Data::ISettings* settings = nullptr;  // injected
};

}  // namespace Orvalis::Game::Interaction
