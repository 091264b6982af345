/*
 * Chooses the situation for each life from the list of the character now playing, with one counter
 * per character. ShowNextPuzzle picks the list, works out the index and ends in MakeCurrent, which
 * the tutorial uses as well. When no new situation can be had, the current one is shown again,
 * because HideAll has already run by then. The player queries answer from currentPuzzle, which
 * stays null until a first situation is shown.
 */
#include "world/puzzles/situations/FirstPuzzleManager2Players.h"

#include <fmt/format.h>

#include "platform/core/Debug.h"
#include "platform/reflection/Reflection.h"
#include "world/IPlayerSwapper.h"
#include "world/puzzles/situations/FirstPuzzle.h"

namespace Orvalis::Game::Puzzles {

void PlayerFirstPuzzles::Reflect(Engine::TypeBuilder<PlayerFirstPuzzles>& t) {
  t.Field("PlayerID", &PlayerFirstPuzzles::PlayerID).Field("FirstPuzzles", &PlayerFirstPuzzles::FirstPuzzles);
}

Engine::Transform* FirstPuzzleManager2Players::PlayerPuzzleTransform() const {
  IPuzzle* current = currentPuzzle.Get();
  return current ? current->PlayerPuzzleTransform() : nullptr;
}

bool FirstPuzzleManager2Players::PuzzlePlayerBeginStandingUp() const {
  IPuzzle* current = currentPuzzle.Get();
  // Before any situation is current, the player counts as standing up.
  return current ? current->BeginStandingUp() : true;
}

bool FirstPuzzleManager2Players::PlayerIsVisible() const {
  IPuzzle* current = currentPuzzle.Get();
  return current && current->PlayerIsVisible();
}

void FirstPuzzleManager2Players::SetCurrentPuzzleShown() {
  if (IPuzzle* current = currentPuzzle.Get()) current->SetPuzzleShown();
}

void FirstPuzzleManager2Players::HideAll() {
  for (const PlayerFirstPuzzles& entry : playerPuzzles)
    for (const auto& puzzle : entry.FirstPuzzles)
      if (FirstPuzzle* situation = puzzle.Get()) situation->HidePuzzle();
}

// The pointer must not be null; both callers check it. It becomes current before it is shown, so
// queries made during the show already reach the new situation.
void FirstPuzzleManager2Players::MakeCurrent(IPuzzle* puzzle) {
  currentPuzzle = puzzle;
  puzzle->ShowPuzzle();
}

void FirstPuzzleManager2Players::ShowTutorialPuzzle() {
  HideAll();
  FirstPuzzle* tutorial = tutorialFirstPuzzle.Get();
  // The listed situations are already hidden here, and currentPuzzle keeps its earlier value.
  if (!tutorial) {
    Engine::Debug::LogError(fmt::format("{}: 'tutorialFirstPuzzle' is missing; no situation is shown", Name()));
    return;
  }
  MakeCurrent(tutorial);
}

void FirstPuzzleManager2Players::ShowNextPuzzle() {
  HideAll();
  std::int32_t playerId = 0;
  if (IPlayerSwapper* swapper = playerSwapper.Get())
    playerId = swapper->CurrentPlayerID() == 0 ? 0 : 1;
  else
    Engine::Debug::LogError(fmt::format("{}: 'playerSwapper' is missing; character 0's situations are used", Name()));
  // A reference, so the increment below changes the chosen character's own counter and leaves the
  // other's alone.
  std::int32_t& next = playerId == 0 ? nNextPuzzleP0 : nNextPuzzleP1;
  const auto entry = static_cast<size_t>(playerId);
  // A character without an entry in playerPuzzles is treated like one with an empty list.
  const size_t count = entry < playerPuzzles.size() ? playerPuzzles[entry].FirstPuzzles.size() : 0;
  if (count == 0) {
    // Nothing to advance to: the life starts again where the last one did.
    Engine::Debug::LogError(
        fmt::format("{}: character {} has no starting situations; the current one is shown again", Name(), playerId));
    if (IPuzzle* current = currentPuzzle.Get()) current->ShowPuzzle();
    return;
  }
  size_t index = static_cast<size_t>(next);
  // With three situations the lives use index 0, 1 and 2; the counter then stays at 3 and each
  // further life gets index 2.
  if (index >= count) {
    Engine::Debug::LogWarning(
        fmt::format("{}: character {} has used up its {} starting situations; the last one is shown again", Name(),
                    playerId, count));
    index = count - 1;
  } else {
    ++next;
  }
  FirstPuzzle* situation = playerPuzzles[entry].FirstPuzzles[index].Get();
  // The counter has already advanced, so a missing entry costs one life and the next life tries
  // the entry after it. If the missing entry is the last, it is tried again each time.
  if (!situation) {
    Engine::Debug::LogError(fmt::format("{}: starting situation {} of character {} is missing; the current one is shown again",
                                        Name(), index, playerId));
    if (IPuzzle* current = currentPuzzle.Get()) current->ShowPuzzle();
    return;
  }
  MakeCurrent(situation);
}

// The counters and currentPuzzle are not registered here; they are run-time state that starts at
// zero and null.
void FirstPuzzleManager2Players::Reflect(Engine::TypeBuilder<FirstPuzzleManager2Players>& t) {
  t.Field("playerSwapper", &FirstPuzzleManager2Players::playerSwapper)
      .Field("tutorialFirstPuzzle", &FirstPuzzleManager2Players::tutorialFirstPuzzle)
      .Field("playerPuzzles", &FirstPuzzleManager2Players::playerPuzzles);
}
BRASK_REGISTER_COMPONENT(FirstPuzzleManager2Players);

}  // namespace Orvalis::Game::Puzzles
