#pragma once
// A game sequence that lives on a scene object, so level data can name it (the launcher's game,
// the entries of a game selector).
#include "flow/game/IGame.h"
#include "platform/core/Component.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Orvalis::Game {

class OrvalisGame : public Engine::Component, public IGame {
 public:
  static void Reflect(Engine::TypeBuilder<OrvalisGame>& t);
};

}  // namespace Orvalis::Game
