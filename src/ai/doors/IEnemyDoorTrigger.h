#pragma once
// A trigger beside a door that enemies open.
namespace Orvalis::Game::IA {

class IEnemyDoorTrigger {
 public:
  virtual ~IEnemyDoorTrigger() = default;
  // Forgets the enemies it counted as crossing its door.
  virtual void Init() = 0;
};

}  // namespace Orvalis::Game::IA
