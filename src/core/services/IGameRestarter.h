#pragma once
// The broadcast point for the boundaries of a game: persistent services and components reset their
// per-game state on these events instead of being called one by one by the main game sequence.
#include "platform/core/Event.h"

namespace Orvalis::Game {

class IGameRestarter {
 public:
  virtual ~IGameRestarter() = default;

  // Once per game, at the start of its ending, before the game scene is unloaded.
  Engine::Event<> OnEndGame;
  // Once per game, after the game scene has loaded, before zones, audio zones and items start.
  Engine::Event<> OnStartGame;
  // Once per game, after the first spawn of the player; later lives do not raise it.
  Engine::Event<> OnStartLevel;
  // Nothing raises it; it stays for the listeners that subscribe.
  Engine::Event<> OnEndLevel;

  // Each raises its own event and does nothing else.
  virtual void EndGame() = 0;
  virtual void StartGame() = 0;
  virtual void StartLevel() = 0;
  virtual void EndLevel() = 0;
};

}  // namespace Orvalis::Game
