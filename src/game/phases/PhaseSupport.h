#pragma once
// Small rules the game's phases share: a view the sequence cannot go on without, and the
// player's object switched on and off between lives and games.
#include <stdexcept>
#include <string>

#include <fmt/format.h>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "player/IPlayer.h"

namespace Orvalis::Game {

// A missing view is a level-data error the sequence cannot recover from.
template <class T>
T& RequiredView(T* view, const char* what) {
  if (!view) {
    const std::string message = fmt::format("PellionGame: no {} among the canvas root's views", what);
    Engine::Debug::LogError(message);
    throw std::runtime_error(message);
  }
  return *view;
}

inline void SetPlayerObjectActive(Player::IPlayer& player, bool value) {
  if (Engine::Transform* playerTransform = player.PlayerTransform()) playerTransform->gameObject().SetActive(value);
}

}  // namespace Orvalis::Game
