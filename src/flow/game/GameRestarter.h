#pragma once
// The game's boundaries as events on a service object: each operation raises its own event and
// does nothing else. It keeps no state besides its listeners.
#include "core/services/IGameRestarter.h"
#include "platform/core/Component.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Orvalis::Game {

class GameRestarter final : public Engine::Component, public IGameRestarter {
 public:
  static void Reflect(Engine::TypeBuilder<GameRestarter>& t);

  void EndGame() override { OnEndGame.Raise(); }
  void StartGame() override { OnStartGame.Raise(); }
  void StartLevel() override { OnStartLevel.Raise(); }
  void EndLevel() override { OnEndLevel.Raise(); }
};

}  // namespace Orvalis::Game
