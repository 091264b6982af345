#pragma once
// The episode level played in the test process on the demo's shared files, with what its
// walkthrough tests ask of the game's state: a door open, the player, what it carries, its feet.
#include <string>

#include "DemoSceneTest.h"
#include "interaction/InteractableOpenClose.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/physics/CharacterController.h"
#include "player/Player.h"
#include "player/hands/IItemsGrabber.h"
#include "player/movement/IPlayerMovement.h"

namespace brask::testing {

class EpisodeSceneTest : public DemoSceneTest {
 protected:
  EpisodeSceneTest() {
    levelFolder = std::string(BRASK_SOURCE_DIR) + "/levels/episode";
    // Its tables gather the demo's, as its manifest's shared folder makes them.
    localization.LoadFolders({levelFolder, DemoFolder()});
  }

  bool Open(const std::string& name) {
    for (auto* openClose : runtime.FindObjectsOfType<Orvalis::Game::Interaction::InteractableOpenClose>())
      if (openClose->gameObject().Name() == name) return openClose->IsOpen();
    return false;
  }
  Orvalis::Game::Player::Player* ThePlayer() { return runtime.FindObjectOfType<Orvalis::Game::Player::Player>(); }
  bool Carrying() {
    auto* player = ThePlayer();
    return player && player->ItemsGrabber() && player->ItemsGrabber()->CarryingItem();
  }
  // The height of the player's feet; far below the floors outside a game.
  float FeetHeight() {
    auto* player = ThePlayer();
    if (!player || !player->PlayerMovement() || !player->PlayerMovement()->CharacterController()) return -100.0f;
    const Engine::CharacterController& body = *player->PlayerMovement()->CharacterController();
    return body.transform().Position().y - body.Height() / 2;
  }
};

}  // namespace brask::testing
