#pragma once
// The solve-it step that takes the player to where a puzzle is solved: the consequences run, a
// climb is ended, movement and look stop, the transition covers the screen for 0.1 s, the player
// is placed and turned at the solving place, and half a second of game time later the transition
// lifts; outside the training mode enemies can see the player again.
#include <memory>
#include <string>

#include "hints/solve/CheatElement.h"
#include "platform/core/Ref.h"

namespace Engine {
class Transform;
}
namespace Orvalis::Data {
class ISettings;
}
namespace Orvalis::Game::Player {
class IPlayer;
}
namespace Orvalis::Scriptables::Puzles {
class PuzleDataAsset;
}
namespace Orvalis::Utils {
class ITimeAdapter;
}
namespace Orvalis::Views {
class ISceneTransitionView;
}

namespace Orvalis::Data::Progression::Cheat {

class CheatPuzzle final : public CheatElement {
 public:
  std::string Name() const override;
  glm::vec3 ElementPosition() override;
  Engine::Task<> DoCheat(Engine::CancellationToken token) override;

  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<CheatPuzzle>& t);

 private:
  std::shared_ptr<Scriptables::Puzles::PuzleDataAsset> puzzleDataAsset;  // authored
  Engine::Ref<Engine::Transform> transformToTeleportPlayer;              // authored: the solving place

  Game::Player::IPlayer* player = nullptr;                     // injected
  Utils::ITimeAdapter* timeAdapter = nullptr;                  // injected
  Views::ISceneTransitionView* sceneTransitionView = nullptr;  // injected
  ISettings* settings = nullptr;                               // injected
};

}  // namespace Orvalis::Data::Progression::Cheat
