#pragma once
// Base of the voices played when the player is jump-scared: PlayVoice runs on every jump scare of
// the IPlayer from the component's start until it is destroyed.
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Orvalis::Game::Player {

class IPlayer;

class PlayerBasicVoiceOnJumpscare : public Engine::Component {
 public:
  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<PlayerBasicVoiceOnJumpscare>&) {}

 protected:
  void Start() override;
  virtual void PlayVoice() = 0;
  IPlayer* player = nullptr;  // injected

 private:
  Engine::Subscription subscription;
};

}  // namespace Orvalis::Game::Player
