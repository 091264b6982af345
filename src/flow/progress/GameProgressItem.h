#pragma once
// A mission as the level data gives it. Puzzles is empty until Init, which rebuilds it from
// `puzzles` and initialises each.
#include <string>
#include <vector>

#include "flow/progress/GamePuzzleItem.h"
#include "flow/progress/IGameProgressItem.h"

namespace Orvalis::Game {

struct GameProgressItem final : IGameProgressItem {
  // Authored fields.
  std::string chapterName;
  IA::Location startLocation = IA::Location::None;
  std::string startMessage;
  std::vector<GamePuzzleItem> puzzles;
  std::vector<std::string> achieventEventNamesOnStart;

  const std::string& ChapterName() const override { return chapterName; }
  IA::Location StartLocation() const override { return startLocation; }
  const std::string& StartMessage() const override { return startMessage; }
  const std::vector<IGamePuzzleItem*>& Puzzles() const override { return builtPuzzles; }
  void Init() override;
  const std::vector<std::string>& AchieventEventNamesOnStart() const override { return achieventEventNamesOnStart; }

  static void Reflect(Engine::TypeBuilder<GameProgressItem>& t);

 private:
  std::vector<IGamePuzzleItem*> builtPuzzles;
};

}  // namespace Orvalis::Game
