/*
 * Announces its single authored mission when the game is initialised and leaves each new day to
 * the base class.
 */
#include "flow/progress/GameProgressServiceOneMission.h"

#include "platform/reflection/Reflection.h"

namespace Orvalis::Game {

void GameProgressServiceOneMission::InitializeGame(Engine::CancellationToken) { OnStartMission.Raise(CurrentGame()); }

// The empty task counts as finished, so a caller awaiting it goes straight on.
Engine::Task<> GameProgressServiceOneMission::OnStartLocation(IA::Location, Engine::CancellationToken) { return {}; }

void GameProgressServiceOneMission::Reflect(Engine::TypeBuilder<GameProgressServiceOneMission>& t) {
  t.Base<GameProgressService>().Field("gameProgressItem", &GameProgressServiceOneMission::gameProgressItem);
}

BRASK_REGISTER_COMPONENT(GameProgressServiceOneMission);

}  // namespace Orvalis::Game
