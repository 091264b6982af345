#include "game/GameSceneSelector.h"

#include "platform/core/Runtime.h"
#include "platform/reflection/Reflection.h"

namespace Orvalis::Game {

void GameSceneSelector::Start() { SelectGame().Forget(); }

Engine::Task<bool> GameSceneSelector::SelectGame() {
  Engine::Runtime& runtime = Engine::Runtime::Current();
  for (const std::string& name : gameLoadScenes) {
    if (!runtime.IsSceneInBuild(name)) continue;
    runtime.LoadScene(name, Engine::LoadSceneMode::Single);
    co_return true;
  }
  co_return false;
}

void GameSceneSelector::Reflect(Engine::TypeBuilder<GameSceneSelector>& t) {
  t.Field("gameLoadScenes", &GameSceneSelector::gameLoadScenes);
}

BRASK_REGISTER_COMPONENT(GameSceneSelector);

}  // namespace Orvalis::Game
