#pragma once
// A mission (chapter): where it begins, its title and message keys, its puzzles and the checkable
// events achieved once it has started. Puzzles is empty until Init builds it.
#include <string>
#include <vector>

#include "core/services/Location.h"

namespace Orvalis::Game {

class IGamePuzzleItem;

class IGameProgressItem {
 public:
  virtual ~IGameProgressItem() = default;
  // Localization key of the title; also the mission's analytics name.
  virtual const std::string& ChapterName() const = 0;
  virtual IA::Location StartLocation() const = 0;
  virtual const std::string& StartMessage() const = 0;
  virtual const std::vector<IGamePuzzleItem*>& Puzzles() const = 0;
  virtual void Init() = 0;
  virtual const std::vector<std::string>& AchieventEventNamesOnStart() const = 0;
};

}  // namespace Orvalis::Game
