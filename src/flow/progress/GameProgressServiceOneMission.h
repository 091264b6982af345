#pragma once
// One mission for the whole game: InitializeGame announces it, every new day raises
// OnNewLifeStarts, and locations switch nothing.
#include "flow/progress/GameProgressItem.h"
#include "flow/progress/GameProgressService.h"

namespace Orvalis::Game {

class GameProgressServiceOneMission final : public GameProgressService {
 public:
  static void Reflect(Engine::TypeBuilder<GameProgressServiceOneMission>& t);

  IGameProgressItem* CurrentGame() const override { return const_cast<GameProgressItem*>(&gameProgressItem); }
  // Raises OnStartMission only; the mission's Init is not called.
  void InitializeGame(Engine::CancellationToken token) override;
  Engine::Task<> OnStartLocation(IA::Location location, Engine::CancellationToken token) override;

 protected:
  void UpdatePropertiesByGameMode() override {}

 private:
  GameProgressItem gameProgressItem;  // authored
};

}  // namespace Orvalis::Game
