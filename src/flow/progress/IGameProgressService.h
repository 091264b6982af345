#pragma once
// Which mission is being played and when a new day (life) begins. The main game sequence calls
// InitializeGame once per game after the first spawn and OnStartNewDay at every life.
#include "core/services/Location.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/core/Event.h"

namespace Orvalis::Game {

class IGameProgressItem;

class IGameProgressService {
 public:
  virtual ~IGameProgressService() = default;

  Engine::Event<IGameProgressItem*> OnStartMission;
  // Not raised by every form: reactions to a new life do not run with the several-missions one.
  Engine::Event<> OnNewLifeStarts;
  virtual IGameProgressItem* CurrentGame() const = 0;
  virtual void InitializeGame(Engine::CancellationToken token) = 0;
  // Returns a completed task; a mission's enabling goes on by itself.
  virtual Engine::Task<> OnStartLocation(IA::Location location, Engine::CancellationToken token) = 0;
  virtual void OnStartNewDay() = 0;
};

}  // namespace Orvalis::Game
