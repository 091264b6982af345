#pragma once
// A viewpoint (telescope, binoculars, a peephole): interacting narrows the player's field of view,
// limits the look, optionally drops the carried item, moves the camera to a point and switches
// the fog off (darker graphics only), then shows the telescope overlay until the player leaves it.
// No interaction responses run. Whatever ends the viewing (the leave, a cancelled token at the end
// of the life, the end of the game, a failure) gives back the field of view of 60, the walking limits, the far clip
// plane and the fog; a request while one is viewing is refused.
#include "interaction/Interactable.h"

namespace Orvalis::Game::Player {
class CameraParameters;
class IPlayer;
}  // namespace Orvalis::Game::Player
namespace Orvalis::Game::Input {
class IGameInputControllerManager;
}
namespace Orvalis::Data {
class ISettings;
}
namespace Orvalis::Game {
class IGameRestarter;
}

namespace Orvalis::Game::Interaction {

class InteractableChangeCamera : public Interactable {
 public:
  static void Reflect(Engine::TypeBuilder<InteractableChangeCamera>& t);
  void Inject(Engine::Resolver& resolver) override;
  bool Viewing() const { return viewing; }

 protected:
  Engine::Task<> ItemResponseToInteraction(Engine::CancellationToken token) override;

 private:
  // Authored fields.
  Engine::Ref<Player::CameraParameters> camLimits;
  bool changeCameraPosition = false;
  Engine::Ref<Engine::Transform> cameraPosition;
  bool dropItem = true;
  bool removeFog = false;
  float desiredFov = 20.0f;

  Input::IGameInputControllerManager* gameInputControllerManager = nullptr;  // injected
  Player::IPlayer* player = nullptr;                                         // injected
  Data::ISettings* settings = nullptr;                                       // injected
  IGameRestarter* gameRestarter = nullptr;                                   // injected when bound
  bool viewing = false;
};

}  // namespace Orvalis::Game::Interaction
