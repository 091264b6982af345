/*
 * Picks the mission that begins at a location, makes it current and switches level objects to
 * match. InitializeGame has to run before OnStartLocation, because it fills the list that the
 * lookup searches. Both start EnableProgressOfGameStartingAt without awaiting it: the choice of
 * mission and the switching happen before its wait, the start events after it. Separately,
 * UpdatePropertiesByGameMode works out the day from the settings and switches on that day's
 * objects.
 */
#include "flow/progress/GameProgressServiceSeveralMissions.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/checkable_events/ICheckableEventsProvider.h"
#include "core/data/ISettings.h"
#include "core/services/IAudioProvider.h"
#include "core/services/ILocalizationService.h"
#include "core/services/ISceneTransitionView.h"
#include "core/utils/ITimeAdapter.h"
#include "flow/services/analytics/IAnalyticsService.h"
#include "interaction/IInteractable.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"

namespace Orvalis::Game {
namespace {

std::string LocationText(IA::Location location) {
  switch (location) {
    case IA::Location::None: return "None";
    case IA::Location::Initial: return "Initial";
    case IA::Location::SilentLocation: return "SilentLocation";
  }
  // A value without a case above is logged as its number, so an unnamed location 7 gives "7".
  return std::to_string(static_cast<std::int32_t>(location));
}

// Works on the lists built by Init: a mission that has not been initialised switches nothing.
void SwitchPuzzles(const IGameProgressItem& mission, bool on) {
  for (IGamePuzzleItem* puzzle : mission.Puzzles()) {
    for (Engine::GameObject* object : puzzle->GameObjectsToSetActive()) object->SetActive(on);
    for (Interaction::IInteractable* interactable : puzzle->Interactables()) interactable->SetEnabled(on);
  }
}

}  // namespace

// The pointers are used later without null checks, so injection must come before InitializeGame.
void GameProgressServiceSeveralMissions::Inject(Engine::Resolver& resolver) {
  transitionView = &resolver.Resolve<Views::ISceneTransitionView>();
  localizationService = &resolver.Resolve<ILocalizationService>();
  audioProvider = &resolver.Resolve<Audio::IAudioProvider>();
  checkableEventsProvider = &resolver.Resolve<CheckableEvents::ICheckableEventsProvider>();
  analyticsService = &resolver.Resolve<Analytics::IAnalyticsService>();
  settings = &resolver.Resolve<Data::ISettings>();
  timeAdapter = &resolver.Resolve<Utils::ITimeAdapter>();
}

void GameProgressServiceSeveralMissions::InitializeGame(Engine::CancellationToken token) {
  // The day's objects come on first, so the mission switching below has the last word on an object
  // listed in both.
  UpdatePropertiesByGameMode();
  progressItemsBuilt.clear();
  for (GameProgressItem& mission : progressItems) {
    mission.Init();
    // Points into `progressItems`, which must therefore not grow or shrink while this list or
    // currentGame is in use.
    progressItemsBuilt.push_back(&mission);
  }
  // The initial mission begins quietly: unlike OnStartLocation, this path plays no sound, shows no
  // title and does not raise OnStartMission.
  EnableProgressOfGameStartingAt(IA::Location::Initial, token).Forget();
}

Engine::Task<> GameProgressServiceSeveralMissions::OnStartLocation(IA::Location location,
                                                                   Engine::CancellationToken token) {
  // Runs synchronously up to its wait, so currentGame is the new mission from here on.
  EnableProgressOfGameStartingAt(location, token).Forget();
  // No mission begins here, so there is nothing to announce.
  if (!currentGame) return {};
  audioProvider->PlaySound(startMissionSoundName);
  transitionView
      ->ShowTitle(localizationService->GetLocalizedText(currentGame->ChapterName()),
                  localizationService->GetLocalizedText(currentGame->StartMessage()), token)
      .Forget();
  OnStartMission.Raise(currentGame);
  return {};
}

void GameProgressServiceSeveralMissions::OnStartNewDay() { UpdatePropertiesByGameMode(); }

Engine::Task<> GameProgressServiceSeveralMissions::EnableProgressOfGameStartingAt(IA::Location location,
                                                                                  Engine::CancellationToken token) {
  Engine::Debug::Log(fmt::format("Enable progress of game starting at location {}", LocationText(location)));
  // The first match in authored order wins; a later mission with the same start location is not
  // reached.
  auto found = std::find_if(progressItemsBuilt.begin(), progressItemsBuilt.end(),
                            [location](IGameProgressItem* mission) { return mission->StartLocation() == location; });
  // A failed lookup also clears the previous mission, so CurrentGame() returns null until a later
  // enabling finds one.
  currentGame = found == progressItemsBuilt.end() ? nullptr : *found;
  if (!currentGame) {
    // Nothing is switched: the level's puzzles stay as they are.
    Engine::Debug::LogWarning(fmt::format("No mission starts at location {}", LocationText(location)));
    co_return;
  }
  const Analytics::AnalyticsParameters parameters = {{"MissionName", currentGame->ChapterName()}};
  analyticsService->CustomEvent("StartMission", parameters);

  const IA::Location current = currentGame->StartLocation();
  // Missions are compared by location, not identity: another one sharing the current location is
  // left as it is. With missions at Initial, A and B, enabling B switches off A only.
  for (const GameProgressItem& mission : progressItems)
    if (mission.StartLocation() != IA::Location::Initial && mission.StartLocation() != current)
      SwitchPuzzles(mission, false);
  // Switching on comes last, so an object shared with a mission just switched off ends up active.
  SwitchPuzzles(*currentGame, true);

  co_await timeAdapter->Delay(1000, token);

  // A later enabling may have changed the mission meanwhile: its start events are the ones due.
  if (!currentGame) co_return;
  // Blank names are skipped, so the provider is not asked for an event without a name.
  for (const std::string& name : currentGame->AchieventEventNamesOnStart())
    if (!name.empty()) checkableEventsProvider->GetCheckableEvent(name)->Achieve();
}

void GameProgressServiceSeveralMissions::UpdatePropertiesByGameMode() {
  const Data::DifficultyMode mode = settings->DifficultyMode();
  auto entry = std::find_if(customGameModesProperties.begin(), customGameModesProperties.end(),
                            [mode](const CustomDifficultyModeProperties& p) { return p.difficulty == mode; });
  if (entry == customGameModesProperties.end()) {
    Engine::Debug::LogWarning(fmt::format("{}: 'customGameModesProperties' has no entry for difficulty {}; no day "
                                          "objects are switched on",
                                          gameObject().Name(), static_cast<std::int32_t>(mode)));
    return;
  }
  // Days count from 0 as lives are used up: with GameLifes 5, CurrentGameLifes 5 gives day 0, the
  // first entry, and CurrentGameLifes 3 gives day 2, the third.
  const std::int32_t day = settings->GameLifes() - settings->CurrentGameLifes();
  Engine::Debug::Log(fmt::format("Current day is {}", day));
  // Three authored days allow 0 to 2. The negative check matters because the day is cast to size_t
  // below, where -1 would become a huge index.
  if (day < 0 || day >= static_cast<std::int32_t>(entry->days.size())) {
    Engine::Debug::LogWarning(fmt::format("{}: difficulty {} has no day {}; no day objects are switched on",
                                          gameObject().Name(), static_cast<std::int32_t>(mode), day));
    return;
  }
  // Objects are only switched on here; those of earlier days are not switched off.
  for (const auto& object : entry->days[static_cast<size_t>(day)].activeGameObjects) {
    if (!object) continue;
    Engine::Debug::Log("Active object " + object->Name());
    object->SetActive(true);
  }
}

void GameProgressServiceSeveralMissions::Reflect(Engine::TypeBuilder<GameProgressServiceSeveralMissions>& t) {
  t.Base<GameProgressService>()
      .Field("progressItems", &GameProgressServiceSeveralMissions::progressItems)
      .Field("startMissionSoundName", &GameProgressServiceSeveralMissions::startMissionSoundName).Names(Engine::NameKind::SoundGroup)
      .Field("customGameModesProperties", &GameProgressServiceSeveralMissions::customGameModesProperties);
}

BRASK_REGISTER_COMPONENT(GameProgressServiceSeveralMissions);

}  // namespace Orvalis::Game
