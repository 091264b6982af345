#pragma once
// Several missions, each beginning at a level location: enabling one switches its puzzles on and
// those of the others off (missions at Initial are never switched off), sends "StartMission" and
// one second of game time later achieves the mission's start events. Per difficulty mode every
// day switches on its own objects. Raises no OnNewLifeStarts.
#include <string>
#include <vector>

#include "flow/progress/GameProgressItem.h"
#include "flow/progress/GameProgressService.h"

namespace Orvalis::Analytics {
class IAnalyticsService;
}
namespace Orvalis::CheckableEvents {
class ICheckableEventsProvider;
}
namespace Orvalis::Data {
class ISettings;
}
namespace Orvalis::Utils {
class ITimeAdapter;
}
namespace Orvalis::Views {
class ISceneTransitionView;
}

namespace Orvalis::Game {

class ILocalizationService;
namespace Audio {
class IAudioProvider;
}

class GameProgressServiceSeveralMissions final : public GameProgressService {
 public:
  static void Reflect(Engine::TypeBuilder<GameProgressServiceSeveralMissions>& t);
  void Inject(Engine::Resolver& resolver) override;

  // Empty until the first mission is enabled.
  IGameProgressItem* CurrentGame() const override { return currentGame; }
  void InitializeGame(Engine::CancellationToken token) override;
  // The enabling goes on by itself; the title, the sound and OnStartMission follow at once.
  Engine::Task<> OnStartLocation(IA::Location location, Engine::CancellationToken token) override;
  // Only the day's objects: no OnNewLifeStarts.
  void OnStartNewDay() override;

  const std::vector<IGameProgressItem*>& ProgressItems() const { return progressItemsBuilt; }

 protected:
  void UpdatePropertiesByGameMode() override;

 private:
  Engine::Task<> EnableProgressOfGameStartingAt(IA::Location location, Engine::CancellationToken token);

  // Authored fields.
  std::vector<GameProgressItem> progressItems;
  std::string startMissionSoundName;
  std::vector<CustomDifficultyModeProperties> customGameModesProperties;

  IGameProgressItem* currentGame = nullptr;
  std::vector<IGameProgressItem*> progressItemsBuilt;

  // Injected.
  Views::ISceneTransitionView* transitionView = nullptr;
  ILocalizationService* localizationService = nullptr;
  Audio::IAudioProvider* audioProvider = nullptr;
  CheckableEvents::ICheckableEventsProvider* checkableEventsProvider = nullptr;
  Analytics::IAnalyticsService* analyticsService = nullptr;
  Data::ISettings* settings = nullptr;
  Utils::ITimeAdapter* timeAdapter = nullptr;
};

}  // namespace Orvalis::Game
