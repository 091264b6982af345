#pragma once
// The selection test of the tap and key selection controls: a ray from the player's camera
// through a screen point, at most `distance` long, against `layerMask`. A hit on an object that
// carries a selectable itself selects it on the player's selector and raises `onSuccess`, after
// which the selection is dropped again; a miss, or a hit on anything else, only unselects.
#include <cstdint>

#include <glm/glm.hpp>

#include "platform/core/Event.h"

namespace Orvalis::Game::Player {
class IPlayer;
}

namespace Orvalis::Game::Input {

class ScreenSelection {
 public:
  // Answers whether something was selected. Without a player, a camera or a selector it does
  // nothing and answers false.
  static bool Test(Player::IPlayer* player, glm::vec2 screenPoint, float distance, std::uint32_t layerMask,
                   Engine::Event<>& onSuccess);
};

}  // namespace Orvalis::Game::Input
