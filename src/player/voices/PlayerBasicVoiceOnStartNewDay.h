#pragma once
// Base of the voices played when a new life (day) starts, with the first-day rule: the first life
// is silent unless playFirstDay is set; every later one plays.
#include "flow/game/OnNewLifeStarts.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Orvalis::Game::Player {

class PlayerBasicVoiceOnStartNewDay : public OnNewLifeStarts {
 public:
  static void Reflect(Engine::TypeBuilder<PlayerBasicVoiceOnStartNewDay>&) {}

 protected:
  void DoOnNewLifeStarts() final;
  virtual void PlayVoiceOnStartNewDay() = 0;

  bool playFirstDay = false;  // authored
  bool firstDay = true;
};

}  // namespace Orvalis::Game::Player
