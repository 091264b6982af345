/*
 * Gives progress services their default start of a day and describes the per-difficulty day lists
 * for reflection.
 */
#include "flow/progress/GameProgressService.h"

#include "platform/reflection/Reflection.h"

namespace Orvalis::Game {

void GameProgressService::OnStartNewDay() {
  OnNewLifeStarts.Raise();
  UpdatePropertiesByGameMode();
}

void GameProgressService::DifficultyModeDay::Reflect(Engine::TypeBuilder<DifficultyModeDay>& t) {
  t.Field("activeGameObjects", &DifficultyModeDay::activeGameObjects);
}

void GameProgressService::CustomDifficultyModeProperties::Reflect(
    Engine::TypeBuilder<CustomDifficultyModeProperties>& t) {
  t.Field("difficulty", &CustomDifficultyModeProperties::difficulty).Field("days", &CustomDifficultyModeProperties::days);
}

// Adds no fields, but derived services name this class as their reflection base, so the function
// has to exist.
void GameProgressService::Reflect(Engine::TypeBuilder<GameProgressService>&) {}

}  // namespace Orvalis::Game
