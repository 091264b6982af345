#pragma once
// A game that runs the first game of its list and answers true, whatever that one answers; the
// other entries never run. An empty list is an error that answers false.
#include <vector>

#include "game/OrvalisGame.h"
#include "platform/core/Ref.h"

namespace Orvalis::Game {

class GameSelector final : public OrvalisGame {
 public:
  static void Reflect(Engine::TypeBuilder<GameSelector>& t);

  Engine::Task<bool> PlayGameSequence(Engine::CancellationToken token) override;

 private:
  std::vector<Engine::Ref<OrvalisGame>> games;  // authored
};

}  // namespace Orvalis::Game
