#pragma once
// The start scene's selector: when it starts, it loads the first scene of `gameLoadScenes` that
// is part of the build, in single mode (replacing the start scene). When none is, nothing loads
// and nothing is logged.
#include <string>
#include <vector>

#include "platform/async/Task.h"
#include "platform/core/Component.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Orvalis::Game {

class GameSceneSelector final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<GameSceneSelector>& t);

  // Already completed when it returns: whether a scene load was issued.
  Engine::Task<bool> SelectGame();

 protected:
  void Start() override;

 private:
  std::vector<std::string> gameLoadScenes;  // authored, in order of preference
};

}  // namespace Orvalis::Game
