/*
 * Keeps a pool of situations and one current situation, to which the player queries are passed on.
 * Each show method hides the pool, chooses an index and lets ShowAt make that entry current and
 * show it. ShowNextPuzzle and ShowTutorialPuzzle share the nNextPuzzle counter, while
 * ShowRandomPuzzle shrinks the pool and leaves the counter alone.
 */
#include "world/puzzles/situations/FirstPuzzleManager.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/math/Random.h"
#include "platform/reflection/Reflection.h"
#include "world/puzzles/situations/IPuzzle.h"

namespace Orvalis::Game::Puzzles {

void FirstPuzzleManager::Awake() {
  FindPuzzles();
  // The first situation becomes current without being shown, so the queries have an answer before
  // the first show.
  if (!puzzles.empty()) currentPuzzle = puzzles.front();
}

void FirstPuzzleManager::FindPuzzles() {
  // Clearing first keeps a refill from adding entries twice.
  puzzles.clear();
  for (IPuzzle* puzzle : gameObject().GetComponentsInChildren<IPuzzle>()) puzzles.emplace_back(puzzle);
}

Engine::Transform* FirstPuzzleManager::PlayerPuzzleTransform() const {
  IPuzzle* current = currentPuzzle.Get();
  return current ? current->PlayerPuzzleTransform() : nullptr;
}

bool FirstPuzzleManager::PuzzlePlayerBeginStandingUp() const {
  IPuzzle* current = currentPuzzle.Get();
  return current ? current->BeginStandingUp() : true;
}

bool FirstPuzzleManager::PlayerIsVisible() const {
  IPuzzle* current = currentPuzzle.Get();
  return current && current->PlayerIsVisible();
}

void FirstPuzzleManager::SetCurrentPuzzleShown() {
  if (IPuzzle* current = currentPuzzle.Get()) current->SetPuzzleShown();
}

void FirstPuzzleManager::HideAll() {
  for (const auto& puzzle : puzzles)
    if (IPuzzle* situation = puzzle.Get()) situation->HidePuzzle();
}

bool FirstPuzzleManager::ShowAt(size_t index) {
  // Callers keep the index within a filled pool, so this happens only when the pool is empty;
  // currentPuzzle then stays unchanged.
  if (index >= puzzles.size()) {
    Engine::Debug::LogError(fmt::format("{}: it has no starting situations; none is shown", Name()));
    return false;
  }
  currentPuzzle = puzzles[index];
  if (IPuzzle* situation = currentPuzzle.Get()) situation->ShowPuzzle();
  return true;
}

void FirstPuzzleManager::ShowNextPuzzle() {
  HideAll();
  // The wrap also covers a pool shrunk by random picks: a counter of 3 with two entries left
  // restarts at 0.
  if (static_cast<size_t>(nNextPuzzle) >= puzzles.size()) nNextPuzzle = 0;
  if (ShowAt(static_cast<size_t>(nNextPuzzle))) ++nNextPuzzle;
}

void FirstPuzzleManager::ShowTutorialPuzzle() {
  HideAll();
  nNextPuzzle = 0;
  // The counter moves to 1 so that the next ShowNextPuzzle goes on with the second situation.
  if (ShowAt(0)) nNextPuzzle = 1;
}

void FirstPuzzleManager::ShowRandomPuzzle() {
  HideAll();
  IPuzzle* current = currentPuzzle.Get();
  // Hiding came first, while the current situation was still in the pool. With A, B and C and A
  // current, the first pick draws from B and C; if B comes, the next leaves only C. The pick after
  // that empties the pool and refills it, so C can come again at once.
  puzzles.erase(std::remove_if(puzzles.begin(), puzzles.end(),
                               [current](const Engine::Ref<IPuzzle>& puzzle) { return puzzle.Get() == current; }),
                puzzles.end());
  if (puzzles.empty()) FindPuzzles();
  if (puzzles.empty()) {
    ShowAt(0);  // says there is none
    return;
  }
  ShowAt(static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(puzzles.size()))));
}

BRASK_REGISTER_COMPONENT(FirstPuzzleManager);

}  // namespace Orvalis::Game::Puzzles
