#pragma once
// Hands a new pair of basic and evolved objects to an enemy's object-shower provider; the pair
// shows from the enemy's next reset or evolution.

namespace Orvalis::Game::IA {

class IEnemyObjectShowerSetter {
 public:
  virtual ~IEnemyObjectShowerSetter() = default;
  virtual void SetObjectShower() = 0;
};

}  // namespace Orvalis::Game::IA
