#include "game/GameSelector.h"

#include <fmt/format.h>

#include "platform/core/Debug.h"
#include "platform/reflection/Reflection.h"

namespace Orvalis::Game {

Engine::Task<bool> GameSelector::PlayGameSequence(Engine::CancellationToken token) {
  if (games.empty()) {
    Engine::Debug::LogError("Selection Out Of Range Of Games");
    co_return false;
  }
  OrvalisGame* first = games.front().Get();
  if (!first) {
    Engine::Debug::LogError(fmt::format("{}: the first of 'games' is missing", Name()));
    co_return false;
  }
  Engine::Task<bool> played = first->PlayGameSequence(token);
  co_await played;
  co_return true;
}

void GameSelector::Reflect(Engine::TypeBuilder<GameSelector>& t) {
  t.Base<OrvalisGame>().Field("games", &GameSelector::games);
}

BRASK_REGISTER_COMPONENT(GameSelector);

}  // namespace Orvalis::Game
