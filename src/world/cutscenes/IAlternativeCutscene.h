#pragma once
// A component on a cutscene's object that may play another cutscene in its place.
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace Orvalis::Game::Cutscenes {

class IAlternativeCutscene {
 public:
  virtual ~IAlternativeCutscene() = default;
  // Answers true when it played an alternative instead of the cutscene on its object.
  virtual Engine::Task<bool> PlayAlternativeCutsceneIfConditionAchieved(bool keepActiveOnEnd, bool showGameOnEnd,
                                                                         Engine::CancellationToken token) = 0;
};

}  // namespace Orvalis::Game::Cutscenes
