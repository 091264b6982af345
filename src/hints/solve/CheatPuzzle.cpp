/*
 * Moves the player to an authored solving place in one coroutine, behind a screen transition.
 * DoCheat uses the services that Inject stored, so injection has to come first. The step is
 * strictly ordered: movement and look are stopped before the cover goes up, the player is placed
 * while it is up, and look is given back before it lifts. The puzzle asset supplies only the name,
 * while the transform serves both as the radar's target and as the destination.
 */
#include "hints/solve/CheatPuzzle.h"

#include <stdexcept>

#include "ai/senses/ITarget.h"
#include "core/data/ISettings.h"
#include "core/scriptables/PuzleDataAsset.h"
#include "core/utils/ITimeAdapter.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/di/Resolver.h"
#include "platform/physics/CharacterController.h"
#include "platform/reflection/Reflection.h"
#include "player/movement/IClimber.h"
#include "player/IPlayer.h"
#include "player/camera/IPlayerCamera.h"
#include "player/camera/IPlayerCameraMovement.h"
#include "player/movement/IPlayerMovement.h"
#include "core/services/ISceneTransitionView.h"

namespace Orvalis::Data::Progression::Cheat {

void CheatPuzzle::Inject(Engine::Resolver& resolver) {
  player = &resolver.Resolve<Game::Player::IPlayer>();
  timeAdapter = &resolver.Resolve<Utils::ITimeAdapter>();
  sceneTransitionView = &resolver.Resolve<Views::ISceneTransitionView>();
  settings = &resolver.Resolve<ISettings>();
}

std::string CheatPuzzle::Name() const {
  if (!puzzleDataAsset) throw std::runtime_error(gameObject().Name() + ": 'puzzleDataAsset' is not set");
  return puzzleDataAsset->Name();
}

// DoCheat uses the same transform, so a radar points to where the step would put the player.
glm::vec3 CheatPuzzle::ElementPosition() { return transformToTeleportPlayer->Position(); }

Engine::Task<> CheatPuzzle::DoCheat(Engine::CancellationToken token) {
  co_await DoOnCheatConsequences(token);
  // A climb has to end before the player is moved, or the climbing state would go along to the new
  // place. A player without a climber component is accepted.
  if (auto* climber = player->PlayerTransform()->gameObject().GetComponent<Game::Player::IClimber>();
      climber && climber->Climbing())
    climber->EndClimb();
  Game::Player::IPlayerMovement& movement = *player->PlayerMovement();
  Game::Player::IPlayerCamera& camera = *player->PlayerCamera();
  movement.StopMovement();
  camera.StopCameraMovement();
  co_await sceneTransitionView->Show(0.1f, token);

  Engine::Transform& place = *transformToTeleportPlayer;
  const glm::vec3 angles = place.EulerAngles();
  Engine::CharacterController* controller = movement.CharacterController();
  // The controller is off while position and rotation are written directly, so it takes no part in
  // the jump, and it comes back on at the new place.
  controller->SetEnabled(false);
  movement.SetCharacterControllerPositionAndRotation(place.Position(), angles);
  controller->SetEnabled(true);
  camera.SetCameraRotation(angles);
  // The rotation is read back from the camera, so the smoothed look starts from what the camera
  // really holds. The desired rotation takes y first: a reading of x 10 and y 90 becomes {90, 10}.
  const glm::vec3 turned = camera.GetCameraRotation();
  camera.CameraMovement()->SetDesiredRotation({turned.y, turned.x});
  camera.CameraMovement()->StartSmoothCamera();
  camera.SetCanLook(true);

  co_await timeAdapter->Delay(500, token);
  co_await sceneTransitionView->Hide(token);
  // In Ghost mode the visibility is left as it was.
  if (settings->DifficultyMode() != DifficultyMode::Ghost) player->TargetBehaviour()->SetIsVisible(true);
}

void CheatPuzzle::Reflect(Engine::TypeBuilder<CheatPuzzle>& t) {
  t.Base<CheatElement>()
      .Field("puzzleDataAsset", &CheatPuzzle::puzzleDataAsset)
      .Field("transformToTeleportPlayer", &CheatPuzzle::transformToTeleportPlayer);
}

BRASK_REGISTER_COMPONENT(CheatPuzzle);

}  // namespace Orvalis::Data::Progression::Cheat
